// Until the road takes over, a timer polls the POST keys, and so can the board's drivers.
#pragma once

#include "uefi/status.h"

namespace tavrel {

// Polls at once, and then twice a second.
void StartPostKeyTimer();
void StopPostKeyTimer();

// Installs PostHotKeyProtocol, and says whether the board has a POST policy.
Status InstallHelperProtocol();
void UninstallHelperProtocol();

}  // namespace tavrel
