#pragma once

#include "ui/controls/control.h"

namespace tavrel {

// A subtitle, on as many lines as it needs.
class LabelControl : public Control {
 public:
  using Control::Control;

  void SetDimensions(Size line) override;
  bool CanTakeFocus() const override { return false; }
  Status Draw() override;
  Response HandleAction(Action& action) override { return ConsumedIf(RefreshIsDue(action)); }
};

}  // namespace tavrel
