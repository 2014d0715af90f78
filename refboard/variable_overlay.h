// A real board's firmware leaves a few global variables to its setup driver. The firmware under the reference board
// does not, so while boot services last the board stands between it and whoever asks for them.
#pragma once

#include "base/string.h"

namespace tavrel::refboard {

// Makes PlatformLangCodes (with our eight languages), OsIndicationsSupported and BootOptionSupport writable, and
// PlatformLang one of those languages.
Status StartVariableOverlay();

// Has the global variables of these names stored under another vendor GUID, where the firmware does not look.
void ShelterGlobalVariables(std::span<const StringView> names, const Guid& shelter);

}  // namespace tavrel::refboard
