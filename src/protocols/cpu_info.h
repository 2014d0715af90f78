#pragma once

#include "uefi/types.h"

namespace tavrel {

struct CpuCacheEntry {
  static constexpr uint8_t Unified = 3;

  uint8_t Valid;  // 0 ends the list.
  uint8_t Type;
  uint16_t Private1;
  uint16_t Kilobytes;
  uint16_t Private2;
};
static_assert(sizeof(CpuCacheEntry) == 8);

// A record may be longer.
struct CpuRecord {
  std::array<uint8_t, 16> Private1;
  const char* Brand;
  std::array<uint8_t, 8> Private2;
  uint32_t Megahertz;
  std::array<uint8_t, 12> Private3;
  const CpuCacheEntry* Caches;
};
static_assert(offsetof(CpuRecord, Megahertz) == 32 && offsetof(CpuRecord, Caches) == 48);

struct CpuInfoProtocol {
  static constexpr Guid Id = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

  // The record stays the board's.
  Status (*GetRecord)(CpuInfoProtocol* self, size_t processor, const CpuRecord** record);
};

}  // namespace tavrel
