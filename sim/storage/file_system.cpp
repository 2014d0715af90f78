#include "sim/storage/file_system.h"

#include <list>

#include "base/protocol.h"
#include "sim/storage/open_file.h"

namespace tavrel::sim {
namespace {

constexpr uint64_t FileSystemRevision = 0x1'0000;

struct Mounted : uefi::SimpleFileSystem {
  FileSystem System;
};

struct Medium {
  std::u16string Label;
  FileTree Files;

  void Transfer(Archive& archive) { archive(Label, Files); }
};

// Only ever grows, and in a list, so that a mounted file system's reference lasts through a transfer.
std::list<Medium> gMedia;
std::list<Mounted> gMounted;

FileTree& FilesLabelled(const std::u16string& label) {
  Medium* medium = FindIf(gMedia, [&](const Medium& it) { return it.Label == label; });
  return (medium != nullptr ? *medium : gMedia.emplace_back(label)).Files;
}

Status OpenVolume(uefi::SimpleFileSystem* self, uefi::File** root) {
  *root = TRY(OpenRoot(static_cast<Mounted*>(self)->System));
  return Status::Success;
}

}  // namespace

void FileSystem::Put(StringView path, ByteSpan contents) {
  const std::u16string whole = ResolvePath({}, path).value();
  PutDirectory(ParentOf(whole));
  Files[whole] = {.Attributes = uefi::FileAttribute::Archive, .Contents = ToBytes(contents), .Serial = NewSerial()};
}

void FileSystem::PutDirectory(StringView path) {
  const std::u16string whole = ResolvePath({}, path).value();
  if (!whole.empty()) PutDirectory(ParentOf(whole));
  Files[whole] = {uefi::FileAttribute::Directory};
}

std::optional<Bytes> FileSystem::Get(StringView path) const {
  const auto whole = ResolvePath({}, path);
  const auto found = whole ? Files.find(*whole) : Files.end();
  if (found == Files.end() || found->second.IsDirectory()) return std::nullopt;
  return found->second.Contents;
}

size_t FileSystem::FreeSpace() const {
  size_t used = 0;
  for (const auto& [path, node] : Files) used += node.OnFreeClusters ? 0 : node.Contents.size();
  return Capacity - std::min(used, Capacity);
}

uint32_t FileSystem::NewSerial() const {
  uint32_t last = 0;
  for (const auto& [path, node] : Files) last = std::max(last, node.Serial);
  return last + 1;
}

std::vector<std::u16string> FileSystem::FilesOnFreeClusters() const {
  std::vector<std::u16string> files;
  for (const auto& [path, node] : Files) {
    if (node.OnFreeClusters) files.push_back(path);
  }
  return files;
}

FileSystem& AddFileSystem(Handle device, const std::u16string& label) {
  Mounted& mounted = gMounted.emplace_back(uefi::SimpleFileSystem{FileSystemRevision, OpenVolume},
                                           FileSystem{label, FilesLabelled(label)});
  mounted.System.PutDirectory({});
  InstallProtocol<uefi::SimpleFileSystem>(device, mounted);
  return mounted.System;
}

FileSystem* FileSystemOf(Handle device) {
  const auto* protocol = HandleProtocol<uefi::SimpleFileSystem>(device);
  Mounted* mounted = FindIf(gMounted, [&](const uefi::SimpleFileSystem& it) { return &it == protocol; });
  return mounted != nullptr ? &mounted->System : nullptr;
}

std::optional<std::u16string> ResolvePath(std::u16string directory, StringView name) {
  if (name.starts_with(u'\\')) directory.clear();
  while (!name.empty()) {
    const StringView part = TakeUntil(name, u'\\');
    if (part == u"..") {
      if (directory.empty()) return std::nullopt;
      directory = ParentOf(directory);
    } else if (!part.empty() && part != u".") {
      directory.append(u"\\").append(part);
    }
  }
  return directory;
}

std::u16string ParentOf(const std::u16string& path) { return path.substr(0, path.rfind(u'\\')); }

void TransferFiles(Archive& archive) { archive(gMedia); }

void InstallFileSystems() {
  gMounted.clear();
  gFileWrites = {};
  gFileChanges = {};
}

}  // namespace tavrel::sim
