// What the setup driver expects of a board's consoles beyond the standard protocols.
#pragma once

#include "uefi/types.h"

namespace tavrel::refboard {

// A console of 128 x 40 cells, and console control. What is written on it also goes to the log, as "text: ...".
Status StartTextConsole();

// The monitor's EDID, with the scenario's `screen` as its native mode.
Status StartMonitor();

// The extended key input interface. Each key that is taken logs "key read".
Status StartKeyInput();

// Lets a key notification that names both keys of a modifier pair run for either of them.
Status StartKeyNotifications();

}  // namespace tavrel::refboard
