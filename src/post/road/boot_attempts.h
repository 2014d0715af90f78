// One round of attempts to boot: BootNext, then BootOrder, then whatever the boot flow does after a failure.
#pragma once

#include <optional>

#include "uefi/status.h"

namespace tavrel {

// The board hears only of the first attempt that returns in one call of the road.
inline bool gAttemptHasReturned;

// Comes back empty when setup is all that is left. When the boot was handed over it answers the status of that
// attempt, which the road ends with.
std::optional<Status> AttemptBoot();

// Says so on the console, and waits for a key.
void ReportNothingToBoot();

}  // namespace tavrel
