#pragma once

#include "ui/controls/edit_control.h"

namespace tavrel {

// A string question. The user can type one character less than its maximum, which leaves room for a terminator.
class StringControl : public EditControl {
 public:
  using EditControl::EditControl;

  Status Initialize() override;

 private:
  Status ShowValue() override;
  void StoreText() override;
  Response HandleKey(Action& action) override;
};

}  // namespace tavrel
