// The user's and the administrator's password, as they are stored.
#pragma once

#include "base/scope.h"
#include "base/string.h"
#include "core/post_state.h"
#include "protocols/password_variable.h"

namespace tavrel {

inline constexpr size_t LongestPassword = sizeof(PasswordVariable::Field) / sizeof(char16_t);

// A copy of both, from the working cache or else from storage. It is wiped when it ends.
// Reading takes no memory, so that a shortage can never look like a board without passwords.
class SystemPasswords : Pinned {
 public:
  SystemPasswords();
  ~SystemPasswords();

  bool HasUser() const;
  bool HasAdministrator() const;
  bool HasAny() const { return HasUser() || HasAdministrator(); }

  // Whose password this is, in either case of letters. Where both are the same, the administrator's.
  AccessLevel Match(StringView entry) const;

 private:
  PasswordVariable stored_{};
};

// Makes the password upper case and masks it, padding included. Whoever can read the result can undo that.
void EncodePasswordDefault(MutableByteSpan password);

// Does what the board's status block asks: deletes the settings, puts the passwords aside, or brings them back.
// Draws nothing.
bool ApplyBoardResetRequests();

}  // namespace tavrel
