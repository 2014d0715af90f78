// The start of the POST screen, and its end when an interactive screen takes over.
#pragma once

#include "protocols/console_control.h"
#include "ui/post_calls.h"

namespace tavrel {

// Prints the sign-on lines, and shows them or, in quiet boot, the logo.
void InitPostScreen();

// Runs PostScreenHook and starts the key timer. A later call only tries again for a banner that is still missing.
void StartPostKeyPolling();

// Both go through console control, and do nothing without it. The second says whether the mode was graphics.
void SetScreenMode(ScreenMode mode);
bool LeaveGraphicsMode();

// Returns to the graphics mode in which the logo was drawn, if the screen has left it.
void RestoreLogoMode();

}  // namespace tavrel
