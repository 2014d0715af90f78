#pragma once

#include "base/result.h"
#include "uefi/types.h"

namespace tavrel::refboard {

// Makes the handle that the forms belong to, with its device path and the access to their variables and callbacks.
Result<Handle> InstallConfigAccess();

}  // namespace tavrel::refboard
