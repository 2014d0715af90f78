// The hours of the week in which internet access is restricted. Tavrel only edits the schedule; the board enforces it.
#pragma once

#include "protocols/setup_variable.h"

namespace tavrel {

inline constexpr VariableName GuardelScheduleName{u"NorvaneTimerSmiData", SetupVariableGuid};

struct GuardelSchedule {
  std::array<uint32_t, 7> Days;  // From Sunday on. Bit h is set when the hour from h:00 on is restricted.
};
static_assert(sizeof(GuardelSchedule) == 28);

}  // namespace tavrel
