// A driver that reports its health: a controller with one child, a pair of mirrored drives. The scenario says how
// they are doing.
#pragma once

#include "uefi/status.h"

namespace tavrel::refboard {

// Also publishes how many drivers report their health, so it starts after all others that do.
Status StartDriveMirror();

}  // namespace tavrel::refboard
