#pragma once

#include "uefi/status.h"

namespace tavrel::refboard {

// The processor's four root ports with the scenario's cards, and the input that tells of the slots' extra power.
Status StartSlots();

}  // namespace tavrel::refboard
