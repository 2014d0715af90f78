#pragma once

#include "uefi/hii_config_access.h"

namespace tavrel {

// Carries out what a driver's callback has asked for. There is nothing to do before setup is on the screen.
Status HandleBrowserActionRequest(uefi::BrowserActionRequest request);

}  // namespace tavrel
