#pragma once

#include "uefi/system_table.h"

namespace tavrel {

// Starts the driver. When it fails the firmware unloads the image, so nothing of ours is left registered.
Status ModuleEntryPoint(Handle image, uefi::SystemTable* systemTable);

}  // namespace tavrel
