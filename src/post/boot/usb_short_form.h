#pragma once

#include "base/device_path.h"

namespace tavrel {

// The file systems on the USB devices that the path's first node describes, by class or by serial number.
// None for any other path.
Result<List<Handle>> FindUsbFileSystems(DevicePathView shortForm);

}  // namespace tavrel
