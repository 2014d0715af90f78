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
  FileNode& node = Files[whole] = {.Attributes = uefi::FileAttribute::Archive};
  Place(node, contents.size());
  node.Contents = ToBytes(contents);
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

void FileSystem::Place(FileNode& node, size_t size) {
  constexpr uint8_t OtherBytes = 0xF6;
  const size_t wanted = (size + ClusterSize - 1) / ClusterSize;
  if (wanted <= node.Clusters.size()) {
    node.Clusters.resize(wanted);
    return;
  }
  std::vector<bool> used;
  std::vector<FileNode*> onFreeClusters;
  for (auto& [path, other] : Files) {
    if (other.OnFreeClusters) {
      if (&other != &node) onFreeClusters.push_back(&other);
      continue;
    }
    for (const uint32_t cluster : other.Clusters) {
      if (cluster >= used.size()) used.resize(cluster + 1);
      used[cluster] = true;
    }
  }
  for (uint32_t cluster = 0; node.Clusters.size() < wanted; ++cluster) {
    if (cluster < used.size() && used[cluster]) continue;
    node.Clusters.push_back(cluster);
    for (FileNode* entry : onFreeClusters) {
      FileNode& stale = *entry;
      const auto at = std::ranges::find(stale.Clusters, cluster);
      if (at == stale.Clusters.end()) continue;
      const size_t from = std::min<size_t>((at - stale.Clusters.begin()) * ClusterSize, stale.Contents.size());
      const size_t to = std::min<size_t>(from + ClusterSize, stale.Contents.size());
      std::fill(stale.Contents.begin() + from, stale.Contents.begin() + to, OtherBytes);
    }
  }
}

void FileSystem::Release(const FileNode& deleted) {
  if (!deleted.OnFreeClusters || deleted.Clusters.empty()) return;
  for (auto& [path, node] : Files) {
    if (&node != &deleted && !node.OnFreeClusters &&
        std::ranges::find(node.Clusters, deleted.Clusters.front()) != node.Clusters.end()) {
      node.OnFreeClusters = true;
    }
  }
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
  gFileReads = {};
  gFileChanges = {};
}

}  // namespace tavrel::sim
