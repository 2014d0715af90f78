#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

// The tick behind all timer events. Periods are in units of 100 ns; 0 stops the tick.
struct TimerArch {
  static constexpr Guid Id = "26BACCB3-6F42-11D4-BCE7-0080C73C8881"_guid;

  void* RegisterHandler;
  Status (*SetTimerPeriod)(TimerArch* self, uint64_t period);
  Status (*GetTimerPeriod)(TimerArch* self, uint64_t* period);
  void* GenerateSoftInterrupt;
};

}  // namespace tavrel::uefi
