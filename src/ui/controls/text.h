#pragma once

#include "ui/controls/control.h"

namespace tavrel {

// A prompt and, beside it, a second text. Both are read at every drawing, so a driver can keep them up to date.
class TextControl : public Control {
 public:
  using Control::Control;

  bool CanTakeFocus() const override { return false; }
  Status Draw() override;
  Response HandleAction(Action& action) override { return ConsumedIf(RefreshIsDue(action)); }
};

}  // namespace tavrel
