// The configuration registers of the board's super-I/O chip. Each access unlocks them and locks them again.
#pragma once

#include <cstdint>

namespace tavrel {

uint8_t ReadSuperIo(uint8_t index);
void WriteSuperIo(uint8_t index, uint8_t value);
void ChangeSuperIo(uint8_t index, uint8_t bitsToClear, uint8_t bitsToSet);

// Registers from 0x30 up belong to the device selected.
void SelectSuperIoDevice(uint8_t device);

}  // namespace tavrel
