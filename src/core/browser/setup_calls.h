// What the form browser needs of the layers above it.
#pragma once

#include "uefi/status.h"

namespace tavrel {

// Starts the POST screen and the key polling, in case the consoles never brought that about.
void EnsurePostScreen();

// Where passwords are installed and nobody has logged in yet, asks as the way into setup from POST does, and sets
// the level of access. Without the right password it does not return.
void RequireSetupLogin();

// One run of setup. It does not return when the machine has to be reset.
Status EnterSetup();

// Each asks the user, and answers whether setup is to end.
[[nodiscard]] bool SaveAndExit();
[[nodiscard]] bool DiscardChangesAndExit();
[[nodiscard]] bool DiscardChangesAndReset();

// Leaves the page on show as Esc would.
void PageEscape();

// Tells the user that nothing was stored, and that the edits are still there.
void ReportNotSaved(Status error);

}  // namespace tavrel
