#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

// One function of a PCI device. Only the first members are declared.
struct PciIo {
  static constexpr Guid Id = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;

  enum class Width : uint32_t { U8, U16, U32 };

  std::array<void*, 6> MemoryAndPortAccess;
  Status (*ReadConfig)(PciIo* self, Width width, uint32_t offset, size_t count, void* buffer);
  void* WriteConfig;
  std::array<void*, 6> Transfers;
  Status (*GetLocation)(PciIo* self, size_t* segment, size_t* bus, size_t* device, size_t* function);
};

}  // namespace tavrel::uefi
