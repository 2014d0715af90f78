#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

// What the monitor reports.
struct EdidDiscovered {
  static constexpr Guid Id = "1C0C34F6-D380-41FA-A049-8AD06C1A66AA"_guid;

  uint32_t SizeOfEdid;
  const uint8_t* Edid;
};

// What the graphics driver goes by, after any override by the platform.
struct EdidActive {
  static constexpr Guid Id = "BD8C1056-9F36-44EC-92A8-A6337F817986"_guid;

  uint32_t SizeOfEdid;
  const uint8_t* Edid;
};

}  // namespace tavrel::uefi
