// The arrow on the display. When it moves, what it covered comes back from the setup driver's own picture; when that
// picture changes under it, the setup driver draws the arrow in.
#pragma once

#include "refboard/pointer/gestures.h"

namespace tavrel::refboard {

// Without a screen, nothing is drawn. `size` is that of the screen's picture.
void AttachCursor(PointerScreenState& screen, Spot size);
void DetachCursor();

// These do nothing while the setup driver is drawing.
void ShowCursor(Spot where);
void HideCursor();

}  // namespace tavrel::refboard
