#pragma once

#include "ui/controls/edit_control.h"
#include "ui/controls/number_format.h"

namespace tavrel {

// A number that is typed, or stepped with '+' and '-'. One outside the range is corrected, with a notice.
class NumericEditControl : public EditControl {
 public:
  using EditControl::EditControl;

  Status Initialize() override;

 private:
  Status ShowValue() override;
  void StoreText() override;
  Response HandleKey(Action& action) override;

  uint64_t DefaultValue() const;
  uint64_t CurrentValue() const;
  bool MeansAuto(StringView text) const;
  Response HandleSign(Action& action);

  PromptCodes codes_;
  NumberFormat format_;
};

}  // namespace tavrel
