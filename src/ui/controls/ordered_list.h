#pragma once

#include "ui/controls/one_of.h"

namespace tavrel {

// An order of options. The row shows the first; Enter lists them all, and there '+' and '-' move one up and down.
// However the list is closed, the order that it then shows is kept.
class OrderedListControl : public OneOfControl {
 public:
  using OneOfControl::OneOfControl;

  bool IsCapturing() const override { return editor_ != nullptr; }
  bool ActsOnFirstClick() const override { return false; }
  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  // In the order in which they are stored.
  Result<OptionList> ReadOptions() const override;
  size_t EntryWidth() const;
  size_t MostEntries() const { return record_.Question.As<ifr::OrderedList>().MaximumEntries; }

  Status OpenEditor();
  Response HandleEditorAction(Action& action);
  Status StoreOrder() const;

  Owned<PopupList> editor_;
  size_t selected_ = 0;
};

}  // namespace tavrel
