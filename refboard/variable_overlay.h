// A real board's firmware leaves a few global variables to its setup driver. The firmware under the reference board
// does not, so the board stands between it and whoever asks for them: the setup driver, and after it the operating
// system, which must read what the board uses and whose writes the board must find at its next start.
#pragma once

#include "base/string.h"

namespace tavrel::refboard {

// Makes PlatformLangCodes and LangCodes (with our eight languages), OsIndicationsSupported and BootOptionSupport
// writable, and PlatformLang one of those languages. It takes the overlay of the runtime driver when there is one.
Status StartVariableOverlay();

// What the overlay's runtime driver publishes (refboard/overlay_driver). Start puts its overlay in place.
struct VariableOverlayProtocol {
  static constexpr Guid Id = "5D3E2B71-8C4A-4F06-A1D9-72B6E0C4F813"_guid;
  Status (*Start)();
};

// Puts the overlay in front of the variable services for as long as the machine runs. Under an operating system it
// serves from where it was loaded, so that memory must be runtime memory; it follows SetVirtualAddressMap.
Status InstallVariableOverlay();

// Has the global variables of these names stored under another vendor GUID, where the firmware does not look, and
// keeps there a copy of each Boot####, from which one that the firmware overwrites can be put back.
void ShelterGlobalVariables(std::span<const StringView> names, const Guid& shelter);

}  // namespace tavrel::refboard
