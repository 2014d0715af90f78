// Telling a driver about its questions, and keeping what it answers.
#pragma once

#include "core/setup_data/records.h"
#include "uefi/hii_config_access.h"

namespace tavrel {

// For every question with the callback flag.
void InvokeAllCallbacks(uefi::BrowserAction action);

}  // namespace tavrel
