// What the form browser needs of the layers above it.
#pragma once

#include "core/setup_data/records.h"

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

struct SaveOutcome;
// Tells the user that a save has failed: that nothing was stored and the edits are still there, or which of them,
// among those of the pages given if any, were not stored. Once something was stored, leaving setup resets.
void ReportFailedSave(const SaveOutcome& outcome, std::span<const PageNumber> pages = {});

}  // namespace tavrel
