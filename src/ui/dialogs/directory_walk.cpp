#include "ui/dialogs/directory_walk.h"

#include "base/debug.h"

namespace tavrel {

Status DirectoryWalk::Open(Handle volume) {
  List<File> path;
  TRY(path.Append(TRY(File::OpenVolume(volume))));
  path_ = std::move(path);
  return Status::Success;
}

Status DirectoryWalk::Enter(StringView name) {
  if (name != ParentDirectoryName) return path_.Append(TRY(Current().Open(name)));
  if (path_.size() > 1) path_.Truncate(path_.size() - 1);
  return Status::Success;
}

Result<List<FileEntry>> DirectoryWalk::ReadDirectoryEntries(StringView filter) {
  List<FileEntry> shown;
  if (path_.size() > 1) {
    TRY(shown.Append({.Name = TRY(String::From(ParentDirectoryName)), .Attributes = uefi::FileAttribute::Directory}));
  }
  auto listed = path_.back().ListDirectory();
  if (!listed) DebugPrint(DebugLevel::Error, "files: a folder cannot be read: %r\n", listed.Error());
  auto all = std::move(listed).ValueOr({});
  all.RemoveIf([](const FileEntry& entry) { return entry.Has(uefi::FileAttribute::Hidden); });
  for (FileEntry& entry : all) {
    if (entry.IsDirectory()) TRY(shown.Append({std::move(entry.Name), entry.Size, entry.Attributes}));
  }
  for (FileEntry& entry : all) {
    if (!entry.IsDirectory() && MatchWildcard(filter, entry.Name)) TRY(shown.Append(std::move(entry)));
  }
  return shown;
}

}  // namespace tavrel
