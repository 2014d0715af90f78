// Rows that have no value, and do something when they are chosen.
#pragma once

#include "display/theme/theme.h"
#include "ui/controls/control.h"

namespace tavrel {

// A menu entry. By itself it does nothing.
class ActionButtonControl : public Control {
 public:
  using Control::Control;

  Status Draw() override { return DrawPrompt(); }
  // Enter or a double click: a single one only gives the focus, as nothing asks before these act.
  Response HandleAction(Action& action) override;

 protected:
  virtual void Act() {}
};

// Loads the defaults of its page.
class ResetButtonControl : public ActionButtonControl {
 public:
  using ActionButtonControl::ActionButtonControl;

 private:
  void Act() override;
};

// Sends its configuration string and calls its driver. Seen or not, it also has the page redrawn at intervals.
class ActionControl : public ActionButtonControl {
 public:
  using ActionButtonControl::ActionButtonControl;

  // Like a submenu, for it mostly opens something.
  Status Draw() override { return DrawIconAndPrompt(Theme->Images.SubmenuAction); }
  Response HandleAction(Action& action) override;

 private:
  void Act() override;
  Response HandleTicks();

  uint8_t countdown_ = record_.RefreshInterval;  // 0 stands for 256.
};

}  // namespace tavrel
