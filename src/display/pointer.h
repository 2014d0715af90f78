// The pointer on the screen. Without a pointer driver, all of this does nothing.
#pragma once

#include "display/pixels.h"
#include "protocols/pointer.h"

namespace tavrel {

// Null until PointerInitialize has found the driver.
inline PointerProtocol* gPointerProtocol;

// Finds the driver and starts it within the bounds of the current graphics mode.
void PointerInitialize();

// Takes the pointer off the screen before something is drawn under it, and shows it again.
void PointerHide();
void PointerRefresh();

// Hides the pointer and switches it off.
void PointerStop();

std::optional<Point> PointerPosition();
void PointerMoveTo(Point position);

}  // namespace tavrel
