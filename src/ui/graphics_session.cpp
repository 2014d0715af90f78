#include "ui/graphics_session.h"

#include "display/layers/graphics_ui.h"
#include "display/layers/screen.h"
#include "display/pointer.h"
#include "display/theme/theme.h"

namespace tavrel {

GraphicsSession::GraphicsSession() : outermost_{!gScreen}, status_{InitGraphicsUi()} {
  if (IsError(status_)) return;
  PointerInitialize();
  if (gPointerProtocol != nullptr) gPointerProtocol->SetScreenState(gPointerProtocol, &gScreen->PointerState);
}

GraphicsSession::~GraphicsSession() {
  if (IsError(status_)) return;
  // The pointer driver must let go of the screen before that is freed.
  if (outermost_) PointerStop();
  ShutdownGraphicsUi();
}

}  // namespace tavrel
