#pragma once

#include "uefi/types.h"

namespace tavrel::refboard {

// The pointer driver, for a USB tablet. It logs "pointer read" when the setup driver has caught up with the device,
// and "click read" or "release read" when it has taken such an event.
Status StartPointer();

}  // namespace tavrel::refboard
