// The drives that can be locked. They are only ever added, so a drive keeps its index until the table is wiped.
#pragma once

#include "base/secret.h"

namespace tavrel {

struct SecurityDriveRecord {
  // The protocol is looked up at each use, as the drive may have been taken out.
  Handle Device = nullptr;
  // Its row in setup and the title of its box, with no more than 12 characters of the model.
  String Label;
  bool AwaitsPrompt = false;  // It was locked when it was found, and nobody has been asked yet.
  bool MasterUnlocked = false;
  Secret Password;  // Of the last unlock. Removing a password takes it.
};

// Adds the drives that have appeared since the last call.
void EnumerateSecurityDrives();

// Null past the last one. It is valid until the table changes, which a notification can do while the user is asked.
SecurityDriveRecord* GetSecurityDrive(size_t index);

void WipeSecurityDrives();

}  // namespace tavrel
