// The board's side of booting.
#pragma once

#include "uefi/status.h"

namespace tavrel::refboard {

// Gives each disk that can be booted a boot option, unless it has one. New options go to the end of the order.
Status CreateBootOptions();

// Sets the timeout of a new board and the scenario's boot flow, and installs the policy and launch interfaces.
Status StartBootPolicy();

}  // namespace tavrel::refboard
