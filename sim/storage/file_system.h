// File systems in memory. As on FAT, names keep their case and match without it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "sim/archive.h"
#include "sim/fault_point.h"
#include "uefi/simple_file_system.h"

namespace tavrel::sim {

// Every Write to a file. Fails with Status::DeviceError, and writes nothing.
inline FaultPoint gFileWrites;
// Every Read of a file's contents, not of a directory's entries: as a scratched disc fails, with Status::DeviceError.
inline FaultPoint gFileReads;
// Every change to a medium: a file or folder made, written, renamed or deleted. The power fails instead of the change
// that strikes, which ends the boot as a reset does. Only for firmware that runs through sim::Run and its kin. A file's
// delete that the power cuts is left half done, as FAT leaves it: see FileNode::OnFreeClusters.
inline FaultPoint gFileChanges;

constexpr uint32_t ClusterSize = 4096;
// Cluster numbers, from 0.
using ClusterChain = std::vector<uint32_t>;

struct FileNode {
  uint64_t Attributes = 0;
  Bytes Contents;
  // Where the contents lie, in order. A file that grows takes the lowest free clusters, as the platform's FAT hands
  // them out: any file may take any free cluster, wherever on the medium, whoever's entry still claims it.
  ClusterChain Clusters;
  // The entry outlived a delete that the power cut: it still opens under its name, but its clusters are free. Whatever
  // file grows next may take them, and this one then reads as other bytes where it did. Deleting this entry frees the
  // chain from its first cluster on, so a file that holds that cluster loses its clusters too, and then lies on free
  // clusters itself.
  bool OnFreeClusters = false;

  bool IsDirectory() const { return (Attributes & uefi::FileAttribute::Directory) != 0; }
  void Transfer(Archive& archive) { archive(Attributes, Contents, Clusters, OnFreeClusters); }
};

struct IgnoringCase {
  bool operator()(StringView a, StringView b) const {
    return std::ranges::lexicographical_compare(a, b, {}, ToUpper<char16_t>, ToUpper<char16_t>);
  }
};

// By whole path, as u"\\EFI\\BOOT". The root's is empty.
using FileTree = std::map<std::u16string, FileNode, IgnoringCase>;

struct FileSystem {
  // The test's own way in, which nothing refuses or counts. The folders on the way are made.
  void Put(StringView path, ByteSpan contents);
  void PutDirectory(StringView path);
  std::optional<Bytes> Get(StringView path) const;

  // Counted in bytes, whatever clusters they take.
  size_t FreeSpace() const;
  // Gives the node the clusters that `size` bytes take: from the lowest free one when it grows, from its end when it
  // shrinks. An entry on free clusters whose cluster is taken reads there as other bytes.
  void Place(FileNode& node, size_t size);
  // A delete that the power did not cut. One of an entry on free clusters frees what the chain from its first cluster
  // now leads through.
  void Release(const FileNode& deleted);
  // What a check of the medium would report: the files whose clusters are free.
  std::vector<std::u16string> FilesOnFreeClusters() const;

  std::u16string Label;
  FileTree& Files;
  size_t Capacity = 64 << 20;
  bool ReadOnly = false;
  bool MediaPresent = true;
  // Whole paths whose entries in their folder cannot be read: a Read of the folder that reaches one fails with
  // Status::DeviceError, and stays there, as a damaged cluster of a FAT folder does.
  std::set<std::u16string, IgnoringCase> UnreadableEntries;
};

// Puts one on a device's handle. The label also names its files from boot to boot: the same label has the same files.
FileSystem& AddFileSystem(Handle device, const std::u16string& label);
// Null when it has none.
FileSystem* FileSystemOf(Handle device);

// The whole path that `name` means in a directory; nothing when it leads above the root.
std::optional<std::u16string> ResolvePath(std::u16string directory, StringView name);
std::u16string ParentOf(const std::u16string& path);

void TransferFiles(Archive& archive);

// The files stay.
void InstallFileSystems();

}  // namespace tavrel::sim
