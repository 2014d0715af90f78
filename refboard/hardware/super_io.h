// The super-I/O chip's configuration registers. Every write to one of a device's is logged.
#pragma once

#include "uefi/status.h"

namespace tavrel::refboard {

Status StartSuperIo();

}  // namespace tavrel::refboard
