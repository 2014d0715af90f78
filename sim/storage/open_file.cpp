#include "sim/storage/open_file.h"

#include "sim/events.h"
#include "sim/execution.h"

namespace tavrel::sim {
namespace {

using uefi::File;
using uefi::FileInfo;
using uefi::FileSystemInfo;
namespace Mode = uefi::FileMode;
namespace Attribute = uefi::FileAttribute;

constexpr uint64_t FileRevision = 0x1'0000;
constexpr size_t LongestOpenedPath = 258;  // Characters with the leading backslash, as seen in QEMU; never reached.
constexpr uefi::Time FileTime{.Year = 2026, .Month = 1, .Day = 2, .Hour = 3, .Minute = 4, .Second = 6};

struct OpenFile : File {
  FileSystem& System;
  std::u16string Path;
  bool Writable;
  uint64_t Position = 0;  // In a directory it counts entries.
};

OpenFile& Self(File* file) { return *static_cast<OpenFile*>(file); }

// Before each change to the medium, which then does not happen.
void CutPowerIfDue() {
  if (gFileChanges.Strikes()) EndExecution(State::Reset);
}

Result<File*> NewOpenFile(FileSystem& system, const std::u16string& path, bool writable);

Result<FileNode*> NodeOf(const OpenFile& file) {
  RequireTpl(Tpl::Callback, "File access");
  if (!file.System.MediaPresent) return Status::NoMedia;
  const auto found = file.System.Files.find(file.Path);
  if (found == file.System.Files.end()) return Status::DeviceError;
  return &found->second;
}

Status CheckWritable(const OpenFile& file) {
  if (file.System.ReadOnly) return Status::WriteProtected;
  return file.Writable ? Status::Success : Status::AccessDenied;
}

StringView NameOf(StringView path) { return path.substr(path.rfind(u'\\') + 1); }

std::vector<const FileTree::value_type*> ChildrenOf(const OpenFile& directory) {
  std::vector<const FileTree::value_type*> children;
  for (const auto& entry : directory.System.Files) {
    const bool inside =
        std::ranges::equal(ParentOf(entry.first), directory.Path, {}, ToUpper<char16_t>, ToUpper<char16_t>);
    if (inside && !entry.first.empty()) children.push_back(&entry);
  }
  return children;
}

template <typename Info>
Bytes WithName(Info info, StringView name) {
  const std::u16string text{name};
  info.Size = sizeof(Info) + BytesWithTerminator(text).size();
  Bytes bytes = ToBytes(BytesOf(info));
  Append(bytes, BytesWithTerminator(text));
  return bytes;
}

Bytes Describe(StringView name, const FileNode& node) {
  const size_t size = node.Contents.size();
  const size_t clusters = (size + ClusterSize - 1) / ClusterSize;
  return WithName(FileInfo{0, size, clusters * ClusterSize, FileTime, FileTime, FileTime, node.Attributes}, name);
}

Status CheckNewPath(const FileSystem& system, const std::u16string& path) {
  const auto isForbidden = [](char16_t it) { return it < u' ' || StringView{u"\"*/:<>?|"}.contains(it); };
  if (std::ranges::any_of(path, isForbidden)) return Status::InvalidParameter;
  const auto parent = system.Files.find(ParentOf(path));
  return parent != system.Files.end() && parent->second.IsDirectory() ? Status::Success : Status::NotFound;
}

// Creating a file that exists opens it as it is, with its old contents.
Status Open(File* self, File** opened, const char16_t* name, uint64_t mode, uint64_t attributes) {
  const OpenFile& from = Self(self);
  TRY(NodeOf(from));
  const bool writing = mode == (Mode::Read | Mode::Write) || mode == (Mode::Read | Mode::Write | Mode::Create);
  if (opened == nullptr || name == nullptr || (!writing && mode != Mode::Read)) return Status::InvalidParameter;
  if (writing && from.System.ReadOnly) return Status::WriteProtected;
  const auto path = ResolvePath(from.Path, name);
  if (!path) return Status::NotFound;
  // As the platform's FAT driver does: a long name deep enough in folders can be listed, but not opened.
  if (path->size() >= LongestOpenedPath) return Status::InvalidParameter;
  auto found = from.System.Files.find(*path);
  if (found == from.System.Files.end()) {
    if ((mode & Mode::Create) == 0) return Status::NotFound;
    TRY(CheckNewPath(from.System, *path));
    CutPowerIfDue();
    found = from.System.Files.emplace(*path, FileNode{.Attributes = attributes}).first;
  } else if (writing && (found->second.Attributes & Attribute::ReadOnly) != 0) {
    return Status::AccessDenied;
  }
  *opened = TRY(NewOpenFile(from.System, found->first, writing));
  return Status::Success;
}

Status Close(File* self) {
  RequireTpl(Tpl::Callback, "Closing a file");
  PoolDeleter{}(&Self(self));
  return Status::Success;
}

// FAT frees a file's clusters before it gives up its entry, so that a cut in between leaves the entry on free clusters.
void CutPowerIfDueInDelete(FileNode& node) {
  if (!gFileChanges.Strikes()) return;
  node.OnFreeClusters = !node.IsDirectory();
  EndExecution(State::Reset);
}

Status Delete(File* self) {
  const OpenFile& file = Self(self);
  const bool allowed = NodeOf(file) && !IsError(CheckWritable(file)) && !file.Path.empty() && ChildrenOf(file).empty();
  if (allowed) {
    FileNode& node = file.System.Files.at(file.Path);
    CutPowerIfDueInDelete(node);
    file.System.Release(node);
    file.System.Files.erase(file.Path);
  }
  Close(self);
  return allowed ? Status::Success : Status::WarnDeleteFailure;
}

// Every directory but the root begins with "." and "..".
Status ReadEntry(OpenFile& directory, const FileNode& own, size_t* size, void* buffer) {
  std::vector<Bytes> entries;
  std::vector<std::u16string> paths;
  if (!directory.Path.empty()) entries = {Describe(u".", own), Describe(u"..", own)}, paths = {u"", u""};
  for (const auto* child : ChildrenOf(directory)) {
    entries.push_back(Describe(NameOf(child->first), child->second));
    paths.push_back(child->first);
  }
  if (directory.Position >= entries.size()) return CopyOut({}, size, buffer);
  if (directory.System.UnreadableEntries.contains(paths[directory.Position])) return Status::DeviceError;
  TRY(CopyOut(entries[directory.Position], size, buffer));
  ++directory.Position;
  return Status::Success;
}

Status Read(File* self, size_t* size, void* buffer) {
  OpenFile& file = Self(self);
  const FileNode& node = *TRY(NodeOf(file));
  if (node.IsDirectory()) return ReadEntry(file, node, size, buffer);
  if (gFileReads.Strikes()) return Status::DeviceError;
  if (file.Position > node.Contents.size()) return Status::DeviceError;
  *size = CopyBytes({static_cast<uint8_t*>(buffer), *size}, ByteSpan{node.Contents}.subspan(file.Position));
  file.Position += *size;
  return Status::Success;
}

Status Resize(FileSystem& system, FileNode& node, uint64_t size) {
  if (size > node.Contents.size() + system.FreeSpace()) return Status::VolumeFull;
  system.Place(node, size);
  node.Contents.resize(size);
  return Status::Success;
}

Status Write(File* self, size_t* size, const void* buffer) {
  OpenFile& file = Self(self);
  const ByteSpan data{static_cast<const uint8_t*>(buffer), std::exchange(*size, 0)};
  FileNode& node = *TRY(NodeOf(file));
  if (node.IsDirectory()) return Status::Unsupported;
  TRY(CheckWritable(file));
  if (gFileWrites.Strikes()) return Status::DeviceError;
  CutPowerIfDue();
  TRY(Resize(file.System, node, std::max(node.Contents.size(), file.Position + data.size())));
  *size = CopyBytes(MutableByteSpan{node.Contents}.subspan(file.Position), data);
  file.Position += *size;
  return Status::Success;
}

Status GetPosition(File* self, uint64_t* position) {
  if (TRY(NodeOf(Self(self)))->IsDirectory()) return Status::Unsupported;
  *position = Self(self).Position;
  return Status::Success;
}

Status SetPosition(File* self, uint64_t position) {
  const FileNode& node = *TRY(NodeOf(Self(self)));
  if (node.IsDirectory() && position != 0) return Status::Unsupported;
  Self(self).Position = position == uefi::EndOfFilePosition ? node.Contents.size() : position;
  return Status::Success;
}

Status GetInfo(File* self, const Guid* kind, size_t* size, void* buffer) {
  const OpenFile& file = Self(self);
  const FileNode& node = *TRY(NodeOf(file));
  if (*kind == FileInfo::Id) return CopyOut(Describe(NameOf(file.Path), node), size, buffer);
  if (*kind != FileSystemInfo::Id) return Status::Unsupported;
  const FileSystem& system = file.System;
  return CopyOut(
      WithName(FileSystemInfo{0, system.ReadOnly, {}, system.Capacity, system.FreeSpace(), ClusterSize}, system.Label),
      size, buffer);
}

Status Rename(OpenFile& file, const std::u16string& path) {
  FileTree& files = file.System.Files;
  if (files.find(path) == files.find(file.Path)) return Status::Success;
  if (files.contains(path) || !ChildrenOf(file).empty()) return Status::AccessDenied;
  TRY(CheckNewPath(file.System, path));
  files[path] = std::move(files.extract(file.Path).mapped());
  file.Path = path;
  return Status::Success;
}

Status SetInfo(File* self, const Guid* kind, size_t size, const void* buffer) {
  OpenFile& file = Self(self);
  FileNode& node = *TRY(NodeOf(file));
  if (*kind != FileInfo::Id) return Status::Unsupported;
  TRY(CheckWritable(file));
  ByteReader in{{static_cast<const uint8_t*>(buffer), size}};
  const auto info = TRY(in.Read<FileInfo>());
  const auto path = ResolvePath(ParentOf(file.Path), TRY(in.TerminatedString()));
  if (!path || ((info.Attribute ^ node.Attributes) & Attribute::Directory) != 0) return Status::AccessDenied;
  CutPowerIfDue();
  if (!node.IsDirectory()) TRY(Resize(file.System, node, info.FileSize));
  node.Attributes = info.Attribute;
  return Rename(file, *path);
}

Status Flush(File* self) {
  TRY(NodeOf(Self(self)));
  return CheckWritable(Self(self));
}

Result<File*> NewOpenFile(FileSystem& system, const std::u16string& path, bool writable) {
  constexpr File Functions{FileRevision, Open,        Close,   Delete,  Read, Write,
                           GetPosition,  SetPosition, GetInfo, SetInfo, Flush};
  return TRY(Make<OpenFile>(Functions, system, path, writable)).release();
}

}  // namespace

Result<File*> OpenRoot(FileSystem& system) {
  RequireTpl(Tpl::Callback, "OpenVolume");
  if (!system.MediaPresent) return Status::NoMedia;
  return NewOpenFile(system, {}, true);
}

}  // namespace tavrel::sim
