// Files and directories. Whatever is on a medium may be damaged or hostile, and the medium may go at any moment.
#pragma once

#include "base/string.h"
#include "uefi/simple_file_system.h"

namespace tavrel {

// What a directory says about one of its entries.
struct FileEntry {
  String Name;  // Empty for the root.
  uint64_t Size = 0;
  uint64_t Attributes = 0;

  // Whether any of the given uefi::FileAttribute bits is set.
  bool Has(uint64_t attributes) const { return (Attributes & attributes) != 0; }
  bool IsDirectory() const { return Has(uefi::FileAttribute::Directory); }
};

// Owns an open file or directory. A name is relative to this directory, and may be a path.
class File {
 public:
  File(File&& other) noexcept
      : file_{std::exchange(other.file_, nullptr)}, path_{std::move(other.path_)}, volume_{other.volume_} {}
  File& operator=(File&& other) noexcept;
  ~File();

  // The root directory of a handle's file system, once what an interrupted replacement left on it is settled, as far
  // as the medium lets it be (see FileReplacement).
  static Result<File> OpenVolume(Handle volume);

  Result<File> Open(StringView name) const;
  Result<File> OpenForWriting(StringView name) const;
  // These two open what is already there, as it is. To write a file anew, use FileReplacement.
  Result<File> Create(StringView name, uint64_t attributes = 0) const;
  // Before it makes anything, it settles what an interrupted replacement has left anywhere on the volume.
  Result<File> CreateDirectory(StringView name) const;

  // Where this lies from the root of its volume, as u"PROF\\mine.BIN"; empty for the root itself. Nothing when it
  // was opened by a name that leads above the root, or when there was no memory to keep it.
  const std::optional<String>& PathOnVolume() const { return path_; }
  // The handle that File::OpenVolume opened it from.
  Handle Volume() const { return volume_; }

  Result<FileEntry> Info() const;
  Result<uefi::FileSystemInfo> VolumeInfo() const;

  // The next entry of a directory, passing over "." and ".."; nothing at its end.
  Result<std::optional<FileEntry>> ReadEntry();
  // All of them, in the order of the medium. Status::InvalidParameter when this is no directory.
  Result<List<FileEntry>> ListDirectory();

  Status SetPosition(uint64_t position);
  // Answers how much it got, which is less than asked for only at the end of the file.
  Result<size_t> Read(MutableByteSpan bytes);
  // From the start. Status::BadBufferSize when the file is larger than `limit`.
  Result<Buffer> ReadAll(size_t limit);

  // Succeeds only if all was taken. It is on the medium after Flush.
  Status Write(ByteSpan bytes);
  Status Flush();

  // Both need a file that is open for writing. The new name is relative to the file's own directory; the attributes
  // stay unless new ones are given.
  Status Rename(StringView name, std::optional<uint64_t> attributes = std::nullopt);
  Status Delete() &&;

 private:
  File(uefi::File* file, std::optional<String> path, Handle volume)
      : file_{file}, path_{std::move(path)}, volume_{volume} {}
  Result<File> OpenWith(StringView name, uint64_t mode, uint64_t attributes = 0) const;
  Result<Buffer> GetInfo(const Guid& kind) const;

  uefi::File* file_;
  std::optional<String> path_;
  Handle volume_;
};

// Writes a file completely or not at all: one of that name stays whole until Commit, and without a successful Commit
// nothing new stays behind. The contents go to a hidden file of a name of its own (TAVRELnn.TMP) that takes the name
// only when it is whole, so that a reset or a pulled medium never leaves a part under the name.
//
// A delete that the power cuts can leave the old file's entry on clusters that are already free, and the next file to
// grow anywhere on the volume would take them. So a replacement marks its folder in the volume's root
// (TAVRELnn.FLD) before it changes anything, and every folder so marked is settled before anything reads or writes
// there again: when the volume is opened, and again before this class or File::CreateDirectory writes. That settle
// passes over the files of every replacement still under way in this boot, which no cut has left.
class FileReplacement {
 public:
  FileReplacement(FileReplacement&& other) noexcept;
  ~FileReplacement();

  // Status::AccessDenied when the name is that of a directory or a read-only file.
  static Result<FileReplacement> Begin(const File& directory, StringView name, uint64_t attributes = 0);

  // Empty at first.
  File& Contents() { return *new_; }
  Status Commit();

 private:
  friend class FileReplacements;

  FileReplacement() = default;
  // Without settling the folder first.
  static Result<FileReplacement> Start(const File& directory, StringView name, uint64_t attributes);

  std::optional<File> new_;
  std::optional<File> old_;
  // Says what the new file is to become while the old one is being given up (TAVRELnn.NAM).
  std::optional<File> note_;
  // Says in the root which folder has this replacement's files, until they are gone.
  std::optional<File> mark_;
  String name_;
  uint64_t attributes_ = 0;
  // The volume and the number of its files while it is under way.
  Handle volume_ = nullptr;
  std::optional<int> number_;
};

// Files that are replaced as a set, each as FileReplacement replaces it, and none before every one of them is whole: a
// download of several files that fails in the last leaves the older ones as they were. They may lie in several folders
// of one volume. A replacement first settles what others have left on the volume and in its folder, which would take
// the files of those still being written, so a set settles the volume once, before its first file, and each folder
// once, before its first file there; and nothing else is to settle that volume until the set is committed or gone.
class FileReplacements {
 public:
  // Names given without a directory, and the names that Commit answers, are taken from `directory`.
  explicit FileReplacements(const File& directory) : directory_{directory} {}

  const File& Directory() const { return directory_; }
  // Its contents, empty at first. A name that the set already has takes the place of the file added before.
  Result<File*> Add(StringView name, uint64_t attributes = 0) { return Add(directory_, name, attributes); }
  // The same in another directory of the same volume, which need not stay open.
  Result<File*> Add(const File& directory, StringView name, uint64_t attributes = 0);
  // As File::CreateDirectory, for a folder of the set's files: it does not settle the volume again.
  Result<File> CreateDirectory(const File& parent, StringView name);
  // In the order in which they were added. Should one fail, the files before it have been replaced, and `replaced`
  // names them, as paths from Directory() where they lie below it; the others stay as they were.
  Status Commit(List<String>& replaced);

 private:
  struct Entry {
    String Name;
    Owned<FileReplacement> Replacement;
  };

  void SettleVolume(const File& any);
  Status SettleFolder(const File& directory, StringView name);
  // The name by which Commit answers.
  Result<String> NameOf(const File& directory, StringView name) const;

  const File& directory_;
  bool volumeSettled_ = false;
  // Paths from the root.
  List<String> settledFolders_;
  List<Entry> files_;
};

// The same for contents that are at hand.
Status WriteWholeFile(const File& directory, StringView name, ByteSpan contents);

// Ignoring case, '*' stands for any run of characters and '?' for any one. A '*' at the end of the pattern needs at
// least one character, so "*.*" wants something behind the dot.
bool MatchWildcard(StringView pattern, StringView name);

}  // namespace tavrel
