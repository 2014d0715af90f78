#include "ui/graphics_session.h"

#include "display/pointer.h"
#include "display/theme/theme.h"

namespace tavrel {
namespace {

// Progress boxes can close in any order, so the screen over POST belongs to all who use it.
constinit std::optional<GraphicsSession> gScreenOverPost;
int gBorrowers;

}  // namespace

void StartPointerOnScreen() {
  if (!gScreen) return;
  PointerInitialize();
  if (gPointerProtocol != nullptr) gPointerProtocol->SetScreenState(gPointerProtocol, &gScreen->PointerState);
}

GraphicsSession::GraphicsSession(ScreenGround ground) : status_{InitGraphicsUi(ground)} {
  if (!IsError(status_)) StartPointerOnScreen();
}

GraphicsSession::~GraphicsSession() {
  if (!IsError(status_)) ShutdownGraphicsUi();
}

BorrowedScreen::BorrowedScreen() : overPost_{!gScreen || gBorrowers > 0} {
  if (overPost_ && gBorrowers++ == 0) gScreenOverPost.emplace(ScreenGround::Display);
}

BorrowedScreen::~BorrowedScreen() {
  if (overPost_ && --gBorrowers == 0) gScreenOverPost.reset();
}

Status BorrowedScreen::Started() const { return overPost_ ? gScreenOverPost->Started() : Status::Success; }

}  // namespace tavrel
