// What a USB device says about itself.
#pragma once

#include "base/string.h"
#include "uefi/usb_io.h"

namespace tavrel {

// The device that a handle, such as that of a file system, is on.
Result<uefi::UsbIo*> FindUsbDeviceOf(Handle handle);

// The maker and the product name of that device.
Result<String> GetUsbDeviceName(Handle handle);

// In the device's first language. Index 0 stands for a string that it does not have, and gives an empty one.
Result<String> ReadUsbString(uefi::UsbIo& usb, uint8_t index);

}  // namespace tavrel
