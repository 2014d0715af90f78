#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

// Found among the system table's configuration tables.
struct DxeServices {
  static constexpr Guid Id = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

  TableHeader Header;
  std::array<void*, 7> MemorySpaceServices;
  std::array<void*, 6> IoSpaceServices;
  Status (*Dispatch)();
  void* Schedule;
  void* Trust;
  Status (*ProcessFirmwareVolume)(const void* volume, size_t size, Handle* handle);
};
static_assert(sizeof(DxeServices) == 160);

}  // namespace tavrel::uefi
