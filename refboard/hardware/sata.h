// The chipset's SATA controller, and the switch in the power line of some of its connectors.
#pragma once

#include "uefi/types.h"

namespace tavrel::refboard {

Status StartSata();

bool HasDrivePower(uint8_t port);

}  // namespace tavrel::refboard
