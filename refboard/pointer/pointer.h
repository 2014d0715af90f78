#pragma once

#include "uefi/types.h"

namespace tavrel::refboard {

// The pointer driver, for a USB tablet. It logs "pointer read" when the setup driver has caught up with the device,
// and "click read" when it has taken the end of a click.
Status StartPointer();

}  // namespace tavrel::refboard
