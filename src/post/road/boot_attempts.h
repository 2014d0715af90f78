// One round of attempts to boot: BootNext, then BootOrder, then whatever the boot flow does after a failure.
#pragma once

#include <optional>

#include "uefi/status.h"

namespace tavrel {

// The board hears only of the first attempt that returns in one call of the road.
inline bool gAttemptHasReturned;

// Comes back empty when setup is all that is left. When the boot was handed over it answers the status that the road
// ends with: that of the attempt or, when none was made, the one given.
std::optional<Status> AttemptBoot(Status status);

// Says so on the console, and waits for a key.
void ReportNothingToBoot();

}  // namespace tavrel
