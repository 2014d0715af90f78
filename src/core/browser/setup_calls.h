// What the form browser needs of the layers above it.
#pragma once

#include "uefi/status.h"

namespace tavrel {

// Of the POST screen.
void EnsurePostScreen();

// One run of setup. It does not return when the machine has to be reset.
Status EnterSetup();

}  // namespace tavrel
