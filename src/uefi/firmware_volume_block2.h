#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace tavrel::uefi {

namespace VolumeAttribute {
inline constexpr uint32_t ReadStatus = 0x004;
inline constexpr uint32_t WriteStatus = 0x020;
inline constexpr uint32_t MemoryMapped = 0x400;
}  // namespace VolumeAttribute

// The block map follows.
struct FirmwareVolumeHeader {
  static constexpr std::array<char, 4> ValidSignature{'_', 'F', 'V', 'H'};

  std::array<uint8_t, 16> ZeroVector;
  Guid FileSystem;
  uint64_t Length;
  std::array<char, 4> Signature;
  uint32_t Attributes;
  uint16_t HeaderLength;
  uint16_t Checksum;
  uint16_t ExtendedHeaderOffset;
  uint8_t Reserved;
  uint8_t Revision;
};
static_assert(sizeof(FirmwareVolumeHeader) == 56);

// A pair of zeros ends the map.
struct BlockMapEntry {
  uint32_t Count;
  uint32_t Length;
};

struct FirmwareVolumeBlock2 {
  static constexpr Guid Id = "8F644FA9-E850-4DB1-9CE2-0B44698E8DA4"_guid;

  Status (*GetAttributes)(const FirmwareVolumeBlock2* self, uint32_t* attributes);
  Status (*SetAttributes)(const FirmwareVolumeBlock2* self, uint32_t* attributes);
  Status (*GetPhysicalAddress)(const FirmwareVolumeBlock2* self, uint64_t* address);
  Status (*GetBlockSize)(const FirmwareVolumeBlock2* self, uint64_t lba, size_t* blockSize, size_t* blockCount);
  Status (*Read)(const FirmwareVolumeBlock2* self, uint64_t lba, size_t offset, size_t* size, uint8_t* buffer);
  Status (*Write)(const FirmwareVolumeBlock2* self, uint64_t lba, size_t offset, size_t* size, uint8_t* buffer);
  Status (*EraseBlocks)(const FirmwareVolumeBlock2* self, ...);
  Handle ParentHandle;
};

}  // namespace tavrel::uefi
