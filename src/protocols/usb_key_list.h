// The USB devices that log in as administrator. A tool outside the firmware writes this variable.
#pragma once

#include "protocols/board_variables.h"

namespace tavrel {

// Under BoardVendorVariableGuid: a run of records.
inline constexpr const char16_t* UsbKeyListName = u"NRV_USBKEY_NAME";

// The ids, and the USB string descriptor of the serial number, whose text follows without a terminator.
struct UsbKeyRecord {
  static constexpr uint8_t DescriptorHeaderSize = 2;

  uint16_t VendorId;
  uint16_t ProductId;
  uint8_t DescriptorLength;
  uint8_t DescriptorType;
};
static_assert(sizeof(UsbKeyRecord) == 6);

}  // namespace tavrel
