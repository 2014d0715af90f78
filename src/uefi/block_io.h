#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

struct BlockIoMedia {
  uint32_t MediaId;
  bool RemovableMedia;
  bool MediaPresent;
  bool LogicalPartition;
  bool ReadOnly;
  bool WriteCaching;
  uint32_t BlockSize;
  uint32_t IoAlign;
  uint64_t LastBlock;
};
static_assert(sizeof(BlockIoMedia) == 32);

struct BlockIo {
  static constexpr Guid Id = "964E5B21-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t Revision;
  BlockIoMedia* Media;
  Status (*Reset)(BlockIo* self, bool extendedVerification);
  Status (*ReadBlocks)(BlockIo* self, uint32_t mediaId, uint64_t block, size_t size, void* buffer);
  Status (*WriteBlocks)(BlockIo* self, uint32_t mediaId, uint64_t block, size_t size, const void* buffer);
  Status (*FlushBlocks)(BlockIo* self);
};

}  // namespace tavrel::uefi
