#pragma once

#include "base/device_path.h"

namespace tavrel {

// Lets the driver that manages the path's device repair it, if it needs that. Succeeds when the device is healthy
// afterwards; Status::Unsupported when it is not, or when no driver can tell.
Status RepairBootDeviceHealth(DevicePathView path);

}  // namespace tavrel
