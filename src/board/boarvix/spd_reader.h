// Reads the modules' SPD memories through the SMBus of the processor's memory controller.
#pragma once

#include "base/result.h"
#include "board/boarvix/spd.h"

namespace tavrel {

// Channel and socket.
enum class DimmSocket : uint8_t { A1 = 0xA1, A2, B1 = 0xB1, B2, C1 = 0xC1, C2, D1 = 0xD1, D2 };

// Status::NotFound, with nothing written, when the controller is not there. Status::DeviceError when the first byte
// cannot be read, as from an empty socket.
Result<SpdImage> ReadSpd(DimmSocket socket);

}  // namespace tavrel
