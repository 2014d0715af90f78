// Drives with passwords of their own, from POST to the launch.
#pragma once

namespace tavrel {

// From now on, each time that the board says its drives are ready, the user is asked to unlock the locked ones.
// Draws nothing itself.
bool DriveSecurityStartup();

// Before a launch: forgets the passwords and freezes the drives. Nobody is asked after this.
void FreezeSecurityDrives();

}  // namespace tavrel
