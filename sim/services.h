#pragma once

#include "sim/archive.h"
#include "uefi/system_table.h"

namespace tavrel::sim {

// Powers on: a new system table with every service, which gST, gBS and gRT then point to. Only what is non-volatile
// stays from before. The driver's own globals are not touched.
void StartServices();

// The contents of the board's flash chip, for its model to keep. Empty on a new machine.
inline Bytes gFlash;

// Saves or loads all that survives a reset.
void TransferNonVolatileState(Archive& archive);

}  // namespace tavrel::sim
