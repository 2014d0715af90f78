#pragma once

#include "base/list.h"
#include "uefi/legacy_bios.h"

namespace tavrel::refboard {

// Describes the ATA drives that the machine has, through DriveInfoProtocol.
Status StartDriveInfo();

// Gives each ATA drive a lock, as DriveSecurityProtocol. One with a user's password starts locked.
Status StartDriveLocks();
// Tells the setup driver that they are ready. It returns when the user has been asked to unlock them.
Status AnnounceLockableDrives();

// Only when the scenario asks for one. It has no real mode to go to, so a boot is logged and then fails.
Status StartLegacyBios();

// Brings the stored order of the devices, and the boot options of its groups, up to date with the table.
Status PublishLegacyGroups(std::span<const uefi::BbsEntry> table);

}  // namespace tavrel::refboard
