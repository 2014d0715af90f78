#pragma once

#include "uefi/types.h"

namespace tavrel::refboard {

// The chipset's LPC bridge, PCI function 0:31.0, which holds the ACPI I/O base.
Status StartChipset();

}  // namespace tavrel::refboard
