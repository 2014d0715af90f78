#pragma once

#include "base/result.h"

namespace tavrel {

// The PCI bus behind a numbered slot; slot 0 is the board itself. Status::NotFound when no bridge belongs to the slot.
Result<uint8_t> GetSlotSecondaryBus(uint8_t slot);

}  // namespace tavrel
