// Names for the numbers by which hardware identifies itself. One that is not known has an empty name.
#pragma once

#include "base/string.h"

namespace tavrel {

AsciiView GetUsbVendorName(uint16_t vendor);
AsciiView GetPciVendorName(uint16_t vendor);
// By the register that has the class in its top byte, then the subclass and the programming interface.
AsciiView GetPciClassName(uint32_t classRegister);
// "Device", "Bridge" or "Controller".
AsciiView GetPciTypeWord(uint32_t classRegister);
AsciiView GetDramMakerName(uint8_t maker);

}  // namespace tavrel
