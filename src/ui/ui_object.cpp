#include "ui/ui_object.h"

#include "display/layers/screen.h"

namespace tavrel {

Status RunModal(UiObject& object) {
  Action action;
  TRY(object.Draw());
  for (;;) {
    RedrawScreen();
    auto response = Response::Ignored;
    while (!Taken(response)) {
      if (action.GetAction()) response = object.HandleAction(action);
    }
    if (response == Response::Finished) return Status::Success;
    object.Draw();
  }
}

}  // namespace tavrel
