// The settings of the board's chipset and USB drivers, as far as the driver looks into them.
#pragma once

#include "protocols/setup_variable.h"

namespace tavrel {

inline constexpr VariableName ChipsetSetupName{u"IntelSetup", SetupVariableGuid};
inline constexpr VariableName UsbSupportName{u"UsbSupport", SetupVariableGuid};

struct ChipsetSetup {
  std::array<uint8_t, 222> Reserved0;
  Toggle DeepSleep;  // 222: rules out every wake-up source
  std::array<uint8_t, 76> Reserved223;
  Toggle SataController;  // 299
  std::array<uint8_t, 62> Reserved300;
  Toggle SecondSataController;  // 362
  std::array<uint8_t, 4520> Reserved363;
  uint8_t ManagementEngineKind;  // 4883
  std::array<uint8_t, 933> Reserved4884;
};
static_assert(sizeof(ChipsetSetup) == 5817);

struct UsbSupport {
  std::array<uint8_t, 33> Board;  // Reserved.
  Toggle WakeOnKeyboard;
  Toggle WakeOnMouse;
};
static_assert(sizeof(UsbSupport) == 35);

}  // namespace tavrel
