// The hand-off blocks that the phases before ours leave in a configuration table.
#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

inline constexpr Guid HobListGuid = "7739F24C-93D7-11D4-9A3A-0090273FC14D"_guid;

enum class HobType : uint16_t { HandOff = 1, GuidExtension = 4, EndOfList = 0xFFFF };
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
static_assert(sizeof(HandOffHob) == 16 && sizeof(GuidHob) == 24);

}  // namespace tavrel::uefi
