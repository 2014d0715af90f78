// The first two lines of the POST screen: a freeform section of a file in one of the board's firmware volumes.
#pragma once

#include "uefi/types.h"

namespace tavrel {

inline constexpr Guid SignOnFileGuid = "A59A0056-3341-44B5-9C9C-6D76F7673817"_guid;
inline constexpr Guid SignOnSectionGuid = "2EBE0275-6458-4AF9-91ED-D3F4EDB100AA"_guid;

// Two terminated ASCII lines follow. The first may hold up to three integer conversions, for our version numbers.
struct SignOnHeader {
  static constexpr std::array<char, 5> ExpectedMarker{'$', 'S', 'G', 'N', '$'};
  static constexpr uint8_t OldestVersion = 2;

  std::array<char, 5> Marker;
  uint8_t Version;
  std::array<uint8_t, 2> Reserved;
};
static_assert(sizeof(SignOnHeader) == 8);

}  // namespace tavrel
