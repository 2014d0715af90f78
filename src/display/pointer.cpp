/*
 * Passes requests on to the pointer driver that PointerInitialize looks up. That has to run once
 * the console's graphics output is known, since without one the driver is not even sought and the
 * other functions find a null protocol.
 */
#include "display/pointer.h"

#include "base/protocol.h"
#include "display/graphics/console_graphics.h"

namespace tavrel {

void PointerInitialize() {
  gPointerProtocol = gConsoleGop != nullptr ? LocateProtocol<PointerProtocol>() : nullptr;
  if (gPointerProtocol == nullptr) return;
  const Size screen = ScreenSize();
  // The last column and row count as inside, hence the - 1. The size is the one
  // CreateScreenContext picks, so on a small display the pointer can travel over the whole virtual
  // screen.
  gPointerProtocol->Start(gPointerProtocol, 0, 0, std::max(screen.Width, BasicResolution.Width) - 1,
                          std::max(screen.Height, BasicResolution.Height) - 1);
}

void PointerHide() {
  if (gPointerProtocol != nullptr) gPointerProtocol->Hide(gPointerProtocol);
}

void PointerRefresh() {
  if (gPointerProtocol == nullptr) return;
  gPointerProtocol->Show(gPointerProtocol, 0);
  gPointerProtocol->Refresh(gPointerProtocol);
}

void PointerStop() {
  PointerHide();
  if (gPointerProtocol != nullptr) gPointerProtocol->SwitchOff(gPointerProtocol);
}

void PointerMoveTo(Point position) {
  if (gPointerProtocol != nullptr) gPointerProtocol->SetPosition(gPointerProtocol, position.X, position.Y);
}

std::optional<Point> PointerPosition() {
  if (gPointerProtocol == nullptr) return std::nullopt;
  Point position;
  int32_t wheel = 0;
  // The driver reports the wheel along with the position; it is dropped here.
  if (IsError(gPointerProtocol->GetPosition(gPointerProtocol, &position.X, &position.Y, &wheel))) return std::nullopt;
  return position;
}

}  // namespace tavrel
