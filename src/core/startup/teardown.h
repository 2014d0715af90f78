#pragma once

#include "uefi/status.h"

namespace tavrel {

// Frees all that a run of setup has built, whether or not it got far, and leaves the console cleared. It returns the
// status that it is given. Every subsystem has a share in this, so it is defined beside the entry point.
Status ReleaseSetupResources(Status status);

}  // namespace tavrel
