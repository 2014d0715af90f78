// What a legacy BIOS tells of the drives that it can boot.
#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

// One IDE channel. Its drives have the BBS indexes 2n + 1 and 2n + 2.
struct HddInfo {
  static constexpr size_t Channels = 8;
  using IdentifyData = std::array<uint8_t, 512>;

  std::array<uint8_t, 21> Controller;
  std::array<IdentifyData, 2> Drives;
};
static_assert(sizeof(HddInfo) == 1045);

}  // namespace tavrel::uefi
