// The handle database. There is no driver model: devices are there from the moment a test adds them.
#pragma once

#include "sim/device_paths.h"
#include "uefi/boot_services.h"

namespace tavrel::sim {

// A new handle that carries a copy of the path.
Handle AddDevice(const DevicePath& path);

// The handles given to ConnectController, in order.
const std::vector<Handle>& ConnectedControllers();

void InstallHandles(uefi::BootServices& services);

}  // namespace tavrel::sim
