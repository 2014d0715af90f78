// What the chipset must be told around a write to the flash.
#pragma once

namespace tavrel {

// Switches off whatever could interrupt the write: the keyboard, system management interrupts, power events.
void QuiesceBeforeFlashWrite();
void ResumeAfterFlashWrite();

// The same for the keyboard and its system management interrupt alone.
void EnableKeyboard(bool enable);

// Unlocks the management engine's region for the next boot.
void SetSioGpioBeforeReflashReset();

[[noreturn]] void ColdResetSystem();

}  // namespace tavrel
