// Finds the drives whose power can be switched, by trying it: they are those that come or go with the switch.
#pragma once

#include "uefi/status.h"

namespace tavrel {

// Takes six seconds, and leaves the switch as it found it. The result goes to all the places that
// protocols/diskolva.h names; a failure to store it is returned, but does not keep it from the others.
Status DetectDiskolvaDrives(bool showMessage);

// Serves a request for a detection during POST, once.
void DiskolvaInitHook();

}  // namespace tavrel
