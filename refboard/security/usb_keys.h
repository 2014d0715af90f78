#pragma once

#include "uefi/status.h"

namespace tavrel::refboard {

// Stands in for the tool that registers login keys: when the scenario says so, the sticks that are plugged in
// become the list.
Status RegisterUsbKeys();

}  // namespace tavrel::refboard
