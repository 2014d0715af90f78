// A firmware volume out of an image, as a read-only block device, so that the platform can read files from it.
#pragma once

#include "base/list.h"
#include "base/scope.h"
#include "uefi/firmware_volume_block2.h"

namespace tavrel {

class MemoryVolume : public uefi::FirmwareVolumeBlock2, Pinned {
 public:
  // Copies the volume that the bytes begin with. Status::VolumeCorrupted unless it and all its blocks lie in them.
  static Result<Owned<MemoryVolume>> CopyFrom(ByteSpan bytes);

  ByteSpan Bytes() const { return bytes_; }

 private:
  struct Block {
    ByteSpan Bytes;
    size_t Alike;  // How many of its size there are from it on.
  };

  static const MemoryVolume& Of(const FirmwareVolumeBlock2* self) { return *static_cast<const MemoryVolume*>(self); }
  static Status MemFvbGetAttributes(const FirmwareVolumeBlock2* self, uint32_t* attributes);
  static Status MemFvbGetPhysicalAddress(const FirmwareVolumeBlock2* self, uint64_t* address);
  static Status MemFvbGetBlockSize(const FirmwareVolumeBlock2* self, uint64_t lba, size_t* size, size_t* count);
  static Status MemFvbRead(const FirmwareVolumeBlock2* self, uint64_t lba, size_t offset, size_t* size, uint8_t* to);

  Status ReadBlockMap();
  std::optional<Block> FindBlock(uint64_t lba) const;

  Buffer bytes_;
  uint32_t attributes_ = 0;
  List<uefi::BlockMapEntry> map_;
};

// On a new handle, where the platform adds Firmware Volume 2. It never lets go of a volume, so this one stays for good.
Result<Handle> InstallMemoryFvb(ByteSpan bytes);

}  // namespace tavrel
