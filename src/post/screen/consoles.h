// We are loaded before the consoles exist. These are the ones that have come since.
#pragma once

#include "protocols/console_control.h"

namespace tavrel {

// Null until it has come.
ConsoleControlProtocol* FoundConsoleControl();

bool FoundGraphicsOutput();

}  // namespace tavrel
