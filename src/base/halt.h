#pragma once

#include "uefi/system_table.h"

namespace tavrel {

// Stays here until the machine is reset or switched off. Timers of a higher priority go on.
[[noreturn]] inline void Halt() {
  constexpr size_t OneSecond = 1'000'000;
  for (;;) gBS->Stall(OneSecond);
}

}  // namespace tavrel
