#pragma once

#include "uefi/status.h"

namespace tavrel::refboard {

// The controller behind LAN 2 is soldered to this bus.
inline constexpr uint8_t SecondLanBus = 7;

// The root ports with the scenario's cards, and the inputs that tell of the slots' extra power and of the M.2 socket.
Status StartSlots();

}  // namespace tavrel::refboard
