// The DXE services that take a volume in and start its drivers. Dependency expressions are taken as met.
#pragma once

#include "base/result.h"
#include "uefi/types.h"

namespace tavrel::sim {

// Loads the first driver of a volume, without starting it.
Result<Handle> LoadDriverOf(Handle volume);

// Starts the drivers of the volumes that are new. As in real firmware, a driver's failure is not passed on.
Status Dispatch();

void InstallDispatcher();

}  // namespace tavrel::sim
