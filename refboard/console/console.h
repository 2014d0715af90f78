// What the setup driver expects of a board's consoles beyond the standard protocols.
#pragma once

#include "base/string.h"

namespace tavrel::refboard {

// A console of 128 x 40 cells, and console control. What is written on it also goes to the log, as "text: ...".
Status StartTextConsole();

// The scenario's `screen`, such as "1920x1080".
AsciiView MonitorMode();

// The monitor's EDID, with that as its native mode.
Status StartMonitor();

// With a 1920-wide monitor, gives the console a further mode in that resolution, which setup then runs in.
Status StartFullHdConsole();

// The extended key input interface. Each key that is taken logs "key read".
Status StartKeyInput();

// Lets a key notification that names both keys of a modifier pair run for either of them.
Status StartKeyNotifications();

}  // namespace tavrel::refboard
