#include "online/flarion/memory_volume.h"

#include "uefi/device_path.h"

namespace tavrel {
namespace {

using namespace uefi;

struct [[gnu::packed]] VolumePath {
  static constexpr uint32_t MemoryMappedIo = 11;

  DevicePathNode Node{DevicePathType::Hardware, HardwareNode::MemoryMapped,
                      sizeof(VolumePath) - sizeof(DevicePathNode)};
  uint32_t MemoryType = MemoryMappedIo;
  uint64_t First;
  uint64_t Last;
  DevicePathNode End = EndOfDevicePath;
};
static_assert(sizeof(VolumePath) == 28);

struct InstalledVolume {
  Owned<MemoryVolume> Volume;
  Owned<VolumePath> Path;
};

constinit List<InstalledVolume> gInstalledVolumes;

Status Refuse(const FirmwareVolumeBlock2*, auto...) { return Status::Unsupported; }
Status MemFvbEraseBlocks(const FirmwareVolumeBlock2*, ...) { return Status::Unsupported; }

}  // namespace

Result<Owned<MemoryVolume>> MemoryVolume::CopyFrom(ByteSpan bytes) {
  const auto header = ReadPadded<FirmwareVolumeHeader>(bytes);
  if (header.Signature != FirmwareVolumeHeader::ValidSignature || header.Length > bytes.size() ||
      header.HeaderLength > header.Length) {
    return Status::VolumeCorrupted;
  }
  auto volume = TRY(Make<MemoryVolume>());
  static_cast<FirmwareVolumeBlock2&>(*volume) = {.GetAttributes = MemFvbGetAttributes,
                                                 .SetAttributes = Refuse,
                                                 .GetPhysicalAddress = MemFvbGetPhysicalAddress,
                                                 .GetBlockSize = MemFvbGetBlockSize,
                                                 .Read = MemFvbRead,
                                                 .Write = Refuse,
                                                 .EraseBlocks = MemFvbEraseBlocks};
  volume->bytes_ = TRY(Buffer::CopyOf(bytes.first(header.Length)));
  volume->attributes_ = header.Attributes;
  TRY(volume->ReadBlockMap());
  return volume;
}

Status MemoryVolume::ReadBlockMap() {
  uint64_t room = bytes_.size();
  for (size_t offset = sizeof(FirmwareVolumeHeader);; offset += sizeof(BlockMapEntry)) {
    const auto entry = ReadAt<BlockMapEntry>(bytes_, offset);
    if (entry && entry->Count == 0 && entry->Length == 0) return Status::Success;
    const uint64_t size = entry ? uint64_t{entry->Count} * entry->Length : 0;
    if (size == 0 || size > room) return Status::VolumeCorrupted;
    room -= size;
    TRY(map_.Append(*entry));
  }
}

std::optional<MemoryVolume::Block> MemoryVolume::FindBlock(uint64_t lba) const {
  size_t offset = 0;
  for (const auto [count, length] : map_) {
    if (lba < count) return Block{Bytes().subspan(offset + lba * length, length), count - lba};
    lba -= count;
    offset += size_t{count} * length;
  }
  return std::nullopt;
}

Status MemoryVolume::MemFvbGetAttributes(const FirmwareVolumeBlock2* self, uint32_t* attributes) {
  *attributes = Of(self).attributes_ & ~VolumeAttribute::WriteStatus;
  return Status::Success;
}

Status MemoryVolume::MemFvbGetPhysicalAddress(const FirmwareVolumeBlock2* self, uint64_t* address) {
  if ((Of(self).attributes_ & VolumeAttribute::MemoryMapped) == 0) return Status::Unsupported;
  *address = reinterpret_cast<uintptr_t>(Of(self).bytes_.data());
  return Status::Success;
}

Status MemoryVolume::MemFvbGetBlockSize(const FirmwareVolumeBlock2* self, uint64_t lba, size_t* size, size_t* count) {
  const auto block = Of(self).FindBlock(lba);
  if (!block) return Status::InvalidParameter;
  *size = block->Bytes.size();
  *count = block->Alike;
  return Status::Success;
}

Status MemoryVolume::MemFvbRead(const FirmwareVolumeBlock2* self, uint64_t lba, size_t offset, size_t* size,
                                uint8_t* to) {
  if ((Of(self).attributes_ & VolumeAttribute::ReadStatus) == 0) return Status::AccessDenied;
  const size_t wanted = std::exchange(*size, 0);
  const auto block = Of(self).FindBlock(lba);
  if (!block || offset > block->Bytes.size()) return Status::BadBufferSize;
  *size = CopyBytes({to, wanted}, block->Bytes.subspan(offset));
  return *size == wanted ? Status::Success : Status::BadBufferSize;
}

Result<Handle> InstallMemoryFvb(ByteSpan bytes) {
  InstalledVolume installed{TRY(MemoryVolume::CopyFrom(bytes)), TRY(Make<VolumePath>())};
  const FirmwareVolumeBlock2* blocks = installed.Volume.get();
  VolumePath* path = installed.Path.get();
  path->First = reinterpret_cast<uintptr_t>(installed.Volume->Bytes().data());
  path->Last = path->First + installed.Volume->Bytes().size() - 1;
  TRY(gInstalledVolumes.Append(std::move(installed)));

  Handle handle = nullptr;
  TRY(gBS->InstallMultipleProtocolInterfaces(&handle, &FirmwareVolumeBlock2::Id, blocks, &DevicePathNode::Id, path,
                                             nullptr));
  return handle;
}

}  // namespace tavrel
