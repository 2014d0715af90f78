// A real board's firmware leaves a few global variables to its setup driver. The firmware under the reference board
// does not, so the board stands between it and whoever asks for them: the setup driver, and after it the operating
// system, which must read what the board uses and whose writes the board must find at its next start.
#pragma once

#include "base/string.h"

namespace tavrel::refboard {

// Makes PlatformLangCodes and LangCodes (with our eight languages), OsIndicationsSupported and BootOptionSupport
// writable, and PlatformLang one of those languages. It takes the overlay of the runtime driver when there is one, and
// puts one of its own in place until ExitBootServices otherwise.
Status StartVariableOverlay();

// What the overlay's runtime driver publishes (refboard/overlay_driver). Start puts its overlay in place.
struct VariableOverlayProtocol {
  static constexpr Guid Id = "5D3E2B71-8C4A-4F06-A1D9-72B6E0C4F813"_guid;
  Status (*Start)();
};

enum class OverlayLife {
  // It lies in boot-service memory, which the operating system takes over.
  UntilExitBootServices,
  // It serves the operating system too, from the runtime memory that it was loaded into, and follows
  // SetVirtualAddressMap.
  WhileTheMachineRuns,
};

// Puts the overlay in front of the variable services.
Status InstallVariableOverlay(OverlayLife life);

// Has the global variables of these names stored under another vendor GUID, where the firmware does not look, and
// keeps there a copy of each Boot####, from which one that the firmware overwrites can be put back.
void ShelterGlobalVariables(std::span<const StringView> names, const Guid& shelter);

}  // namespace tavrel::refboard
