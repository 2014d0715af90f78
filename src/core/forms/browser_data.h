#pragma once

#include "uefi/status.h"

namespace tavrel {

// Prepares a run of setup: parses the forms, loads the three caches and tells the drivers that their forms are open.
Status LoadSetupBrowserData();

}  // namespace tavrel
