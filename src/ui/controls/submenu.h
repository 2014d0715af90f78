#pragma once

#include "ui/controls/control.h"

namespace tavrel {

// An icon and a prompt that lead to another page, or stand for an action.
class SubmenuControl : public Control {
 public:
  using Control::Control;

  Status Initialize() override;
  void SetDimensions(Size line) override;
  bool ActsOnFirstClick() const override { return true; }
  Point PointerRest() const override { return bounds_.Center(); }
  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  void Follow() const;

  Guid icon_{};
};

}  // namespace tavrel
