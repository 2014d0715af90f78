// On the handle of each drive that can be locked with a password.
#pragma once

#include "uefi/types.h"

namespace tavrel {

struct DriveSecurityProtocol {
  static constexpr Guid Id = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;

  void* GetStatus;
  void* SetPassword;
  void* Unlock;
  void* DisablePassword;
  // Called before every launch: until the next reset the drive is to refuse any change of its passwords.
  Status (*Freeze)(DriveSecurityProtocol* self);
};

}  // namespace tavrel
