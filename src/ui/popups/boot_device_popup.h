#pragma once

#include "ui/clock/clock_control.h"
#include "ui/popups/selection_popup.h"

namespace tavrel {

enum class BootDeviceAnswer : uint8_t { Entry, EnterSetup, BootDefault, Reboot };

// The graphical boot menu: the entries, two buttons below them, and the clock in the corner of the screen.
class BootDevicePopup : public SelectionPopup {
 public:
  // Opens with the entry at `selected` highlighted.
  BootDevicePopup(List<String> names, size_t selected = 0);

  Status Draw() override;
  // Finished when there is an answer. Leaving the menu counts as BootDefault.
  Response HandleAction(Action& action) override;
  BootDeviceAnswer Answer() const { return answer_; }

 private:
  enum class Focus : uint8_t { List, EnterSetup, Default };

  int SizeButtons(int listWidth);
  void SetFocus(Focus focus);
  Response HandleButtons(Action& action);
  Response Press(Focus button);

  GraphicButton enterSetupButton_;
  GraphicButton defaultButton_;
  ClockControl clock_;
  Focus focus_ = Focus::List;
  BootDeviceAnswer answer_ = BootDeviceAnswer::BootDefault;
};

}  // namespace tavrel
