// The super-I/O chip's configuration registers. Every write to one of a device's is logged.
#pragma once

#include "uefi/types.h"

namespace tavrel::refboard {

Status StartSuperIo();

// The level at one of the eight general-purpose pins of device 8.
bool IsGpioHigh(uint8_t pin);

}  // namespace tavrel::refboard
