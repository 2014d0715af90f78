// Warnings that stop POST until F1 lets it go on, or F2 or Delete asks for setup.
#pragma once

namespace tavrel {

// The clock or the settings were lost, the network address is invalid, or the case has been opened at some time.
void ShowPostErrorMessages();

// The case is open.
void ShowCaseOpenWarning();

}  // namespace tavrel
