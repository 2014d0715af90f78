// Fanquil: each fan's mode, temperature source and curve.
#pragma once

#include "uefi/status.h"

namespace tavrel {

// Installs FanquilProtocol, unless another driver has.
Status FanquilStartup();

Status RunFanquilPage();

}  // namespace tavrel
