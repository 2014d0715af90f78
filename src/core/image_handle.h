#pragma once

#include "uefi/types.h"

namespace tavrel {

// The driver's own image: the parent of whatever it loads, and the way to its firmware file.
inline Handle gImageHandle;

}  // namespace tavrel
