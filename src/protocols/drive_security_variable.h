#pragma once

#include <array>
#include <cstdint>

namespace tavrel {

// The value of IDESecDev, for the conditions of the board's drive pages. Each flag is 0 or 1, and describes the drive
// whose link was followed.
struct DriveSecurityVariable {
  uint16_t Count;
  uint16_t Supported;
  uint16_t Enabled;
  uint16_t Locked;
  uint16_t Frozen;
  uint16_t HasUserPassword;
  uint16_t HasMasterPassword;
  uint16_t OffersMasterPassword;  // 0 once the user's password has opened the drive.
  // These two only tell the password questions apart. They stay zero, for the passwords go to the drive alone.
  std::array<char16_t, 32> UserPassword;
  std::array<char16_t, 32> MasterPassword;
};
static_assert(sizeof(DriveSecurityVariable) == 144);

}  // namespace tavrel
