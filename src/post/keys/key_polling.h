// Until the road takes over, a timer polls the POST keys, and so can the board's drivers.
#pragma once

#include "uefi/status.h"

namespace tavrel {

// Polls at once, and then twice a second.
void StartPostKeyTimer();
void StopPostKeyTimer();

// Has the pointer driver make a move. A click on the way ends the polling.
void PointerUpdateDefault(uint64_t move);

// Installs PostHotKeyProtocol, and says whether the board has a POST policy.
Status InstallHelperProtocol();
void UninstallHelperProtocol();

}  // namespace tavrel
