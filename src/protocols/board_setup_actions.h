// Services for the callbacks of the board's forms. Tavrel installs them when setup is first entered.
#pragma once

#include "uefi/types.h"

namespace tavrel {

// Installed, without an interface, each time setup is entered.
inline constexpr Guid BoardSetupActionMarker = "EB4ED41F-A367-49F6-95A3-16E67249F882"_guid;

struct BoardSetupActionProtocol {
  static constexpr Guid Id = "128BD4D5-D6CB-478A-8C7E-01CBFF848274"_guid;

  // Gives the user one try at the password in a variable under BoardVendorVariableGuid, which holds it as a
  // PasswordVariable::Field. Status::Unsupported without that variable, Status::SecurityViolation for a wrong entry or
  // none.
  Status (*CheckVariablePassword)(const char16_t* variableName);
  // See diskolva.h. Status::Unsupported while the SATA settings rule it out; `showMessage` then announces a restart,
  // which is the caller's to arrange.
  Status (*DetectDiskolvaDrives)(bool showMessage);
  Status (*RunFanquilPage)();
};
static_assert(sizeof(BoardSetupActionProtocol) == 3 * sizeof(void*));

}  // namespace tavrel
