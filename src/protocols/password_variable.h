#pragma once

#include "uefi/types.h"

namespace tavrel {

inline constexpr const char16_t* PasswordVariableName = u"VelmoraTavrelSetup";
inline constexpr Guid PasswordVariableGuid = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid;

// The value of the variable that holds the setup passwords. One of any other size counts as no passwords.
struct PasswordVariable {
  // Eight UCS-2 characters in their stored form, padded with zeros. All zero: there is no such password.
  using Field = std::array<uint8_t, 16>;

  Field User;
  Field Administrator;
  uint8_t QuietBoot;
};
static_assert(sizeof(PasswordVariable) == 33);

}  // namespace tavrel
