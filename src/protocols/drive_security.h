// What the board's driver for drive locks supplies.
#pragma once

#include <array>
#include <cstddef>

#include "uefi/types.h"

namespace tavrel {

enum class DriveRole : uint16_t { User = 0, Master = 1 };

// In upper case and padded with zeros, but not encoded. One that fills the array has no terminator.
using DrivePassword = std::array<uint8_t, 33>;

struct DriveName {
  uint64_t Private;
  const char16_t* Model;
};

// The driver's own record of a drive. Where the name is depends on DriveSecurityProtocol::IsPortNumbered.
struct [[gnu::packed]] LockableDrive {
  std::array<uint8_t, 543> Private;
  const DriveName* NameOnPort;
  std::array<uint8_t, 118> MorePrivate;
  const DriveName* NameOnChannel;
};
static_assert(offsetof(LockableDrive, NameOnPort) == 543 && offsetof(LockableDrive, NameOnChannel) == 669);

// On the handle of each drive that can be locked with a password, beside its Disk Info and its device path.
struct DriveSecurityProtocol {
  static constexpr Guid Id = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;

  // The status.
  static constexpr uint16_t Supported = 1 << 0;
  static constexpr uint16_t Enabled = 1 << 1;
  static constexpr uint16_t Locked = 1 << 2;
  static constexpr uint16_t Frozen = 1 << 3;

  // The password flags.
  static constexpr uint32_t HasMasterPassword = 1 << 16;
  static constexpr uint32_t HasUserPassword = 1 << 17;

  Status (*GetStatus)(DriveSecurityProtocol* self, uint16_t* status);
  Status (*SetPassword)(DriveSecurityProtocol* self, DriveRole role, const uint8_t* password, uint16_t zero);
  Status (*Unlock)(DriveSecurityProtocol* self, DriveRole role, const uint8_t* password);
  Status (*DisablePassword)(DriveSecurityProtocol* self, DriveRole role, const uint8_t* password);
  // Called before every launch: until the next reset the drive is to refuse any change of its passwords.
  Status (*Freeze)(DriveSecurityProtocol* self);
  void* Unused5;
  Status (*GetPasswordFlags)(DriveSecurityProtocol* self, uint32_t* flags);
  void* Unused7;
  const LockableDrive* Drive;
  uint8_t IsPortNumbered;  // Not zero: Disk Info's channel is the number of the drive's port.
};
static_assert(offsetof(DriveSecurityProtocol, Drive) == 64 && offsetof(DriveSecurityProtocol, IsPortNumbered) == 72);

// The driver installs the first when its drives are ready. The second follows on the same handle, once the user has
// been asked for the passwords of those that are locked. Neither has an interface.
inline constexpr Guid DriveSecurityTriggerProtocol = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
inline constexpr Guid DriveSecurityDoneMarker = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;

}  // namespace tavrel
