// A probe is the whole driver with one more function, which runs in QEMU after the real start-up, in place of the POST
// road. Each file in tests/vm/probes is one; a scenario boots it by its name and reads what it logs.
#pragma once

#include "base/debug.h"

namespace tavrel {

// Defined by the probe. When it returns, "probe ended: " and the name of its status are logged and the board halts.
Status RunProbe();

// Logs one line.
void Report(AsciiView format, const auto&... arguments) {
  DebugPrint(DebugLevel::Info, format, arguments...);
  DebugPrint(DebugLevel::Info, "\n");
}

// Logs "probe paused: NAME" and waits for a key, so that the scenario can look at the screen.
void Pause(AsciiView name);

}  // namespace tavrel
