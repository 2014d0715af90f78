#include "sim/storage/disk.h"

#include <list>
#include <map>
#include <memory>

#include "base/protocol.h"
#include "sim/events.h"
#include "sim/handles.h"
#include "uefi/ata.h"
#include "uefi/disk_info.h"

namespace tavrel::sim {
namespace {

using uefi::BlockIo;

constexpr uint64_t BlockIoRevision = 0x1'0000;
constexpr uint64_t FirstPartitionOffset = 1 << 20;
constexpr uint64_t PartitionSize = 64 << 20;

// Only the blocks that were written.
using Blocks = std::map<uint64_t, Bytes>;

struct Device : BlockIo {
  uefi::BlockIoMedia Medium;
  std::shared_ptr<Blocks> Disk;
  uint64_t FirstBlock;
};

struct AtaDrive : uefi::DiskInfo {
  uint16_t Port;
  uefi::AtaIdentifyData Identity;
};

std::list<Device> gDevices;
std::list<AtaDrive> gAtaDrives;

Status CheckTransfer(const Device& device, uint32_t mediaId, uint64_t block, size_t size, const void* buffer) {
  RequireTpl(Tpl::Callback, "Block I/O");
  const uefi::BlockIoMedia& medium = device.Medium;
  if (!medium.MediaPresent) return Status::NoMedia;
  if (mediaId != medium.MediaId) return Status::MediaChanged;
  if (size % medium.BlockSize != 0) return Status::BadBufferSize;
  const bool inside = block <= medium.LastBlock && size / medium.BlockSize <= medium.LastBlock + 1 - block;
  return buffer != nullptr && inside ? Status::Success : Status::InvalidParameter;
}

Status ReadBlocks(BlockIo* self, uint32_t mediaId, uint64_t block, size_t size, void* buffer) {
  const auto& device = *static_cast<Device*>(self);
  TRY(CheckTransfer(device, mediaId, block, size, buffer));
  const MutableByteSpan to{static_cast<uint8_t*>(buffer), size};
  std::ranges::fill(to, 0);
  for (size_t done = 0; done < size; done += device.Medium.BlockSize) {
    const auto stored = device.Disk->find(device.FirstBlock + block++);
    if (stored != device.Disk->end()) CopyBytes(to.subspan(done), stored->second);
  }
  return Status::Success;
}

void Store(Blocks& disk, uint64_t block, size_t blockSize, ByteSpan bytes) {
  for (size_t done = 0; done < bytes.size(); done += blockSize)
    disk[block++] = ToBytes(bytes.subspan(done, std::min(blockSize, bytes.size() - done)));
}

Status WriteBlocks(BlockIo* self, uint32_t mediaId, uint64_t block, size_t size, const void* buffer) {
  const auto& device = *static_cast<Device*>(self);
  TRY(CheckTransfer(device, mediaId, block, size, buffer));
  if (device.Medium.ReadOnly) return Status::WriteProtected;
  Store(*device.Disk, device.FirstBlock + block, device.Medium.BlockSize, {static_cast<const uint8_t*>(buffer), size});
  return Status::Success;
}

Handle Publish(const DevicePath& path, const uefi::BlockIoMedia& medium, std::shared_ptr<Blocks> disk,
               uint64_t firstBlock) {
  const BlockIo functions{BlockIoRevision, nullptr,     [](BlockIo*, bool) { return Status::Success; },
                          ReadBlocks,      WriteBlocks, [](BlockIo*) { return Status::Success; }};
  Device& device = gDevices.emplace_back(functions, medium, std::move(disk), firstBlock);
  device.Media = &device.Medium;
  Handle handle = AddDevice(path);
  InstallProtocol<BlockIo>(handle, device);
  return handle;
}

Device& DeviceOf(Handle handle) { return *static_cast<Device*>(HandleProtocol<BlockIo>(handle)); }

Handle PublishPartition(Handle disk, uefi::HardDrivePathNode node, ByteSpan signature) {
  uefi::BlockIoMedia medium = DeviceOf(disk).Medium;
  node.PartitionStart = (FirstPartitionOffset + (node.PartitionNumber - 1) * PartitionSize) / medium.BlockSize;
  node.PartitionSize = PartitionSize / medium.BlockSize;
  CopyBytes(node.Signature, signature);
  medium.LogicalPartition = true;
  medium.LastBlock = node.PartitionSize - 1;
  const DevicePath diskPath{HandleProtocol<uefi::DevicePathNode>(disk)};
  return Publish(diskPath.Then(node), medium, DeviceOf(disk).Disk, node.PartitionStart);
}

void SetAtaText(std::span<char> field, AsciiView text) {
  for (size_t index = 0; index < field.size(); ++index) field[index ^ 1] = index < text.size() ? text[index] : ' ';
}

Status Identify(uefi::DiskInfo* self, void* data, uint32_t* size) {
  const ByteSpan identity = BytesOf(static_cast<AtaDrive*>(self)->Identity);
  if (std::exchange(*size, identity.size()) < identity.size()) return Status::BufferTooSmall;
  CopyBytes({static_cast<uint8_t*>(data), *size}, identity);
  return Status::Success;
}

Status WhichIde(uefi::DiskInfo* self, uint32_t* channel, uint32_t* device) {
  *channel = static_cast<AtaDrive*>(self)->Port;
  *device = 0;
  return Status::Success;
}

}  // namespace

DiskSpec SataDisk(uint16_t port) {
  constexpr uint16_t NoMultiplier = 0xFFFF;
  return {DevicePath::Pci(0x1F, 2).Then(uefi::SataPathNode{.Port = port, .MultiplierPort = NoMultiplier})};
}

DiskSpec UsbStick(uint8_t port) { return {DevicePath::Pci(0x14, 0).Then(uefi::UsbPathNode{.ParentPort = port}), true}; }

Handle AddDisk(const DiskSpec& spec) {
  auto disk = std::make_shared<Blocks>();
  Store(*disk, 0, spec.BlockSize, spec.Contents);
  const uefi::BlockIoMedia medium{.RemovableMedia = spec.Removable,
                                  .MediaPresent = true,
                                  .BlockSize = spec.BlockSize,
                                  .LastBlock = spec.Blocks - 1};
  return Publish(spec.Path, medium, std::move(disk), 0);
}

Handle AddPartition(Handle disk, uint32_t number, const Guid& uniqueId) {
  return PublishPartition(disk,
                          {.PartitionNumber = number,
                           .Format = uefi::PartitionFormat::Gpt,
                           .SignatureType = uefi::PartitionSignatureType::Guid},
                          BytesOf(uniqueId));
}

Handle AddPartition(Handle disk, uint32_t number, uint32_t mbrSignature) {
  return PublishPartition(disk,
                          {.PartitionNumber = number,
                           .Format = uefi::PartitionFormat::Mbr,
                           .SignatureType = uefi::PartitionSignatureType::Mbr},
                          BytesOf(mbrSignature));
}

void MakeAtaDrive(Handle disk, AsciiView model, AsciiView serialNumber) {
  uefi::AtaIdentifyData identity{.Sectors = static_cast<uint32_t>(DeviceOf(disk).Medium.LastBlock + 1),
                                 .SataCapabilities = 0b1110,
                                 .SupportedFeatures = 1,
                                 .EnabledFeatures = 1,
                                 .SupportedUdmaModes = 0x7F,
                                 .SelectedUdmaMode = 0x20};
  SetAtaText(identity.Model, model);
  SetAtaText(identity.SerialNumber, serialNumber);
  const uint16_t port = DevicePathView::OfHandle(disk)->LastNode().As<uefi::SataPathNode>().value().Port;
  InstallProtocol<uefi::DiskInfo>(
      disk, gAtaDrives.emplace_back(uefi::DiskInfo{.Identify = Identify, .WhichIde = WhichIde}, port, identity));
}

uefi::BlockIoMedia& MediaOf(Handle device) { return DeviceOf(device).Medium; }

void InstallDisks() {
  gDevices.clear();
  gAtaDrives.clear();
}

}  // namespace tavrel::sim
