#pragma once

#include "base/file.h"

namespace tavrel {

// The way from a volume's root to the directory that the user is in.
class DirectoryWalk {
 public:
  // Starts again at that volume's root. Like Enter, it changes nothing when it fails.
  Status Open(Handle volume);
  // Into a directory of the current one, or back for "..".
  Status Enter(StringView name);

  bool IsOpen() const { return !path_.empty(); }
  const File& Current() const { return path_.back(); }

  // ".." below the root, then the directories, then the files that match; nothing hidden, and nothing sorted.
  // Of a directory that cannot be read, there is only the way back.
  Result<List<FileEntry>> ReadDirectoryEntries(StringView filter);

 private:
  List<File> path_;
};

inline constexpr StringView ParentDirectoryName = u"..";

}  // namespace tavrel
