#pragma once

#include "online/helpora/issue_list.h"

namespace tavrel {

// The wide button that shows the kind of problem, and the list that drops down from it.
class IssueSelector : public UiObject {
 public:
  Status Initialize();
  GraphicButton& Button() { return button_; }

  void Open() { open_ = true; }
  bool IsOpen() const { return open_; }
  // The request for a choice, while none has been made.
  StringId Chosen() const { return chosen_; }

  // The list only, which lies over the rest of the form.
  Status Draw() override { return open_ ? list_.Draw() : Status::Success; }
  // Anything while the list is open; otherwise the keys that step through the items.
  Response HandleAction(Action& action) override;

 private:
  Response HandleListAction(Action& action);
  void Step(int direction);
  void Choose(StringId text);

  GraphicButton button_;
  IssueList list_;
  bool open_ = false;
  int stepFrom_ = 0;
  StringId chosen_ = Str::HelporaSelectIssue;
};

}  // namespace tavrel
