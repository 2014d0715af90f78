// What setup shows and changes of the drives that can be locked. The POST code, which owns them, defines these.
#pragma once

#include "base/string.h"
#include "protocols/drive_security.h"
#include "protocols/drive_security_variable.h"

namespace tavrel {

// The drive whose page is open.
inline size_t gCurrentSecurityDrive;

size_t CountSecurityDrives();
// "P1:" or "HDD1:", and no more than 12 characters of the model's name, as the box at POST shows it.
Result<String> GetSecurityDriveLabel(size_t drive);

// Makes it the current drive, and publishes its status.
void SelectSecurityDrive(size_t drive);
// Asks the current drive for its status, and puts that into the variable and the working cache.
Result<DriveSecurityVariable> PublishDriveSecurityStatus();

// Status::AccessDenied when the drive refuses. The master's password also removes the user's.
Status UnlockDrive(size_t drive, DriveRole role, StringView password);
// An empty one removes the password with which the drive was last unlocked. Status::NotFound without such a drive.
Status SetDrivePassword(size_t drive, DriveRole role, StringView password);

}  // namespace tavrel
