// The board's drivers that POST and the end of setup call. Each logs what it is asked to do.
#pragma once

#include "uefi/status.h"

namespace tavrel::refboard {

// The battery-backed cells, with the network address.
Status StartCellStore();

// Tells whether the case is open, and remembers that it has been until that is forgotten.
Status StartCaseSwitch();
Status ForgetCaseOpening();

// The status block, and the count of failed boots.
Status StartSupervisor();

Status StartRemoteManagement();
Status StartManagementEngine();

Status StartClockGenerator();
Status StartBoardDefaults();

Status StartBadge();

// The services that hear of each start of a UEFI image.
Status StartBootServices();

}  // namespace tavrel::refboard
