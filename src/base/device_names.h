// What to call a device in front of the user.
#pragma once

#include "base/device_path.h"

namespace tavrel {

// "PCI(1F|2)\ATA(Pri,Ma)\", cut to 511 characters.
Result<String> DevicePathToDisplayText(DevicePathView path);

// The name that the device's driver, or else its parent's, gives it. The text stays that driver's.
std::optional<StringView> GetDeviceDisplayName(Handle device);

}  // namespace tavrel
