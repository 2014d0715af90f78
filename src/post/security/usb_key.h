// A USB device whose identity is in the key list stands in for the administrator's password.
#pragma once

#include "base/string.h"

namespace tavrel {

struct UsbIdentity {
  uint16_t VendorId;
  uint16_t ProductId;
  StringView SerialNumber;
};

// A record's text need only be the beginning of the serial number. The list is read up to its first damaged record.
bool IsListedUsbKey(ByteSpan list, const UsbIdentity& device);

bool IsRegisteredUsbKeyPresent();

}  // namespace tavrel
