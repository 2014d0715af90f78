// The USB tablet that the reference board's pointer driver reads. Each call makes one report, which arrives with the
// next timer tick. MachineTest has whole gestures.
#pragma once

#include "display/pixels.h"

namespace tavrel::sim {

enum class Button : uint8_t { Left = 1, Right = 2, Middle = 4 };

// To a pixel of the present graphics mode.
void MovePointer(Point position);
void SetButton(Button button, bool down);
// Negative is up.
void TurnWheel(int steps);

void PlugInTablet();

}  // namespace tavrel::sim
