// The power-management block, the keyboard controller with its interrupt, and the reset register.
#pragma once

#include "uefi/status.h"

namespace tavrel::refboard {

Status StartPowerManagement();

// Whether keys would arrive, from the controller and from USB.
bool IsKeyboardOn();

}  // namespace tavrel::refboard
