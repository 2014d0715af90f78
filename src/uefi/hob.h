// The hand-off blocks that the phases before ours leave in a configuration table.
#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

inline constexpr Guid HobListGuid = "7739F24C-93D7-11D4-9A3A-0090273FC14D"_guid;

enum class HobType : uint16_t { HandOff = 1, MemoryAllocation = 2, GuidExtension = 4, EndOfList = 0xFFFF };
enum class BootMode : uint32_t { FlashUpdate = 0x12, Recovery = 0x20 };

struct HobHeader {
  HobType Type;
  uint16_t Length;
  uint32_t Reserved;
};

// The start of the first block.
struct HandOffHob {
  HobHeader Header;
  uint32_t Version;
  BootMode Mode;
};

// Its data follows.
struct GuidHob {
  HobHeader Header;
  Guid Name;
};
// A range of memory that an earlier phase took; `Name` says what for.
struct MemoryAllocationHob {
  HobHeader Header;
  Guid Name;
  uint64_t Base;
  uint64_t Length;
  uint32_t MemoryType;
  uint8_t Reserved[4];
};
static_assert(sizeof(HandOffHob) == 16 && sizeof(GuidHob) == 24 && sizeof(MemoryAllocationHob) == 48);

// The allocation that holds the stack on which the driver phase runs.
inline constexpr Guid StackAllocationGuid = "4ED4BF27-4092-42E9-807D-527B1D00C9BD"_guid;

}  // namespace tavrel::uefi
