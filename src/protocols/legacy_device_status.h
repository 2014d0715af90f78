// What the super-I/O driver has found, as a variable of 16 bits.
#pragma once

#include "base/variable.h"

namespace tavrel {

inline constexpr VariableName LegacyDeviceStatusVariable{u"SIO_DEV_STATUS_VAR",
                                                         "5820DE98-FC8E-4B0B-A4B9-0A940D162A7E"_guid};

namespace LegacyDeviceStatus {
inline constexpr uint16_t SerialPort = 1 << 0;
inline constexpr uint16_t Infrared = 1 << 1;
inline constexpr uint16_t ParallelPort = 1 << 2;
inline constexpr uint16_t Floppy = 1 << 3;
inline constexpr uint16_t Keyboard = 1 << 10;
inline constexpr uint16_t Mouse = 1 << 14;
}  // namespace LegacyDeviceStatus

}  // namespace tavrel
