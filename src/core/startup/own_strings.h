#pragma once

#include "uefi/types.h"

namespace tavrel {

// Registers the package list in the image's resources as gHiiHandle.
Status RegisterOwnStrings(Handle image);
void UnregisterOwnStrings();

}  // namespace tavrel
