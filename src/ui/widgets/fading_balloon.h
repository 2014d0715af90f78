#pragma once

#include "base/string.h"
#include "display/layers/layer.h"
#include "ui/ui_object.h"

namespace tavrel {

// A short notice at the foot of the help area. It stays for a moment and then fades, unless the pointer is on it.
class FadingBalloon : public UiObject {
 public:
  // Replaces the one on show.
  Status Show(StringView text);
  bool IsShown() const { return !box_.IsEmpty(); }

  // What lies beneath must have been drawn anew.
  Status Draw() override;
  // Consumed when it looks different now; the action is still anybody's.
  Response HandleAction(Action& action) override;

 private:
  void MakeOpaque();
  void Hide();

  Layer box_;
  Layer text_;
  uint8_t delay_ = 0;
};

// On the setup screen; it does nothing while there is none.
void ShowFadingBalloon(StringView text);

}  // namespace tavrel
