#pragma once

#include "uefi/types.h"

namespace tavrel {

// What the board remembers of boots that hung. It has no functions.
struct BootFailureInfoProtocol {
  static constexpr Guid Id = "40922861-3E7C-428C-927F-170EA1DF1379"_guid;

  uint8_t Reserved0;
  uint8_t FailedBoots;
  // At 1 the board runs on safe clocks, and the next save sets the clock generator even if nothing has changed.
  uint8_t Recovery;
  uint8_t NoticeAllowed;
  uint8_t Reserved4;
  // Tavrel clears this when the settings are tuned, and sets the next when the user answers the notice.
  uint8_t RunsUntuned;
  uint8_t SetupRequested;
};

}  // namespace tavrel
