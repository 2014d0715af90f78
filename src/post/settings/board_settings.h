// Keeps the board's settings consistent while setup changes them.
#pragma once

namespace tavrel {

// Deep sleep is switched off once anything is to wake the machine.
void RewriteIntelSetupAfterSave();

// Puts the defaults that the board knows only at run time into the working values.
void ApplyBoardDefaultsAfterLoad();

// Shows the forms the state of secure boot again, after their working values were replaced.
void UpdateSecureBootStatus();

// Some settings need more than a cold reset. When one of them has changed since the snapshot, the check resets the
// machine in the platform's own way and does not return.
void SnapshotSetupOnEntry();
void CheckIntelSetupChangeOnExit();

}  // namespace tavrel
