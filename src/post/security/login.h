// Who is at the machine. The first login of a boot sets the access level, and nobody is asked again.
#pragma once

#include <cstdint>

namespace tavrel {

enum class PasswordDemand : uint8_t {
  BySetting,  // At every boot, on the way into setup, or never, as the user has chosen.
  Always,
};

// Asks for a password where one is installed and needed, unless a registered USB key is plugged in.
// Without the right one it does not return.
void CheckBootPassword(PasswordDemand demand);

// Before the first interactive screen. Where there are passwords, only the administrator may load the defaults.
void ApplyPasswordAccessOnEntry();

// Before the first interactive screen of a board whose hook table lists nothing there. Only an administrator's
// password is asked for; where the user has none, an empty entry logs the user in.
void CheckPostPasswordDefault();

}  // namespace tavrel
