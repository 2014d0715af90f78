// A USB tablet: a pointing device that tells where it is, not how far it went.
#pragma once

#include "uefi/types.h"

namespace tavrel::refboard {

enum TabletButton : uint8_t { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

struct [[gnu::packed]] TabletReport {
  static constexpr int Range = 0x8000;

  uint8_t Buttons;
  uint16_t X;
  uint16_t Y;
  int8_t Wheel;  // Positive is up.
};
static_assert(sizeof(TabletReport) == 6);

inline constexpr uint8_t HumanInterfaceClass = 3;
inline constexpr uint16_t TabletVendor = 0x0627;
inline constexpr uint8_t TabletEndpoint = 0x81;

// Passes on the reports of the first tablet, at Tpl::Notify or below. Status::NotFound when there is none.
Status ListenToTablet(void (*listener)(const TabletReport& report));

}  // namespace tavrel::refboard
