#include "ui/ui_object.h"

#include "display/layers/backdrop.h"
#include "display/layers/screen.h"
#include "ui/application/application.h"
#include "ui/input/keyboard.h"

namespace tavrel {
namespace {

// A driver that setup called on the way here may have drawn over it, and nothing of that may stay beside the
// object. Under an open popup, whose backdrop would go with it, setup's loop does this once the popups are gone.
void CoverWhatDriversDrew() {
  if (gApplication == nullptr || gOpenPopupCount != 0 || !std::exchange(gApplication->RedrawBackground, false)) return;
  gApplication->Repaint();
}

}  // namespace

Status RunModal(UiObject& object, Opened opened) {
  Action action;
  CoverWhatDriversDrew();
  TRY(object.Draw());
  RedrawScreen();
  // Only now is it on the screen: whatever is waiting was typed before.
  if (opened == Opened::AfterWait) DropWaitingConsoleKeys();
  for (;;) {
    auto response = Response::Ignored;
    while (!Taken(response)) {
      if (action.GetAction()) response = object.HandleAction(action);
    }
    if (response == Response::Finished) return Status::Success;
    object.Draw();
    RedrawScreen();
  }
}

}  // namespace tavrel
