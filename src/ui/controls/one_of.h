#pragma once

#include "core/forms/options.h"
#include "ui/controls/control.h"
#include "ui/popups/popup_list.h"

namespace tavrel {

// A one-of or a checkbox: the current option on a button. '+' and '-' step through the options, Enter lists them.
class OneOfControl : public Control {
 public:
  using Control::Control;

  Status Initialize() override;
  bool IsCapturing() const override { return list_ != nullptr; }
  bool ActsOnFirstClick() const override { return true; }
  Status Draw() override;
  Response HandleAction(Action& action) override;

 protected:
  // The options as their conditions now stand.
  virtual Result<OptionList> ReadOptions() const { return GetQuestionOptionList(record_); }
  virtual void Choose(uint64_t value) { ReportNumber(value); }
  // The current option was picked from the list.
  virtual void ChooseAgain(uint64_t) {}

  String OptionText(const QuestionOption& option) const;
  Status DrawValue(StringView text);

  OptionList options_{};

 private:
  const QuestionOption* FindOption(uint64_t value) const;
  const QuestionOption* SyncCurrentOption() const;
  Status OpenList();
  Response HandleListAction(Action& action);
  void Step(bool forward);
  void StepOrderPosition(bool up);

  GraphicButton valueButton_;
  Owned<PopupList> list_;
  List<uint64_t> listedValues_;
};

}  // namespace tavrel
