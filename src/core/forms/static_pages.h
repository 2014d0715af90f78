#pragma once

#include "uefi/status.h"

namespace tavrel {

// Fills gPageList with the pages of the setup data section, each bound to the live form set that it was built from.
// Where that form set has changed since, its forms are parsed instead.
Status LoadStaticPages();

}  // namespace tavrel
