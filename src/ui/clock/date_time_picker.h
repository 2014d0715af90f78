#pragma once

#include "ui/clock/calendar_panel.h"
#include "ui/clock/clock_panel.h"
#include "ui/popups/popup_window.h"

namespace tavrel {

// The window in which the clock is set, or the time of an alarm is chosen. It starts at the present time.
class DateTimePicker : public PopupWindow {
 public:
  DateTimePicker(String title, PickerMode mode);

  Status Draw() override;
  // Finished when it is to close. With PickerMode::Clock it has then set the clock, if that was asked for.
  Response HandleAction(Action& action) override;

  // Nothing unless Ok closed it.
  const std::optional<uefi::Time>& Choice() const { return choice_; }

 private:
  struct Button {
    PickerField Field;
    GraphicButton Face;
  };

  std::span<Button> Buttons() { return std::span{buttons_}.first(editor_.IsAlarm() ? 2 : 3); }
  void LayOut();
  Response HandleKey(Action& action);
  Response HandlePointer(Action& action);
  Response Press(PickerField button);
  bool SetClock();

  TimeEditor editor_;
  CalendarPanel calendar_{editor_};
  ClockPanel clock_{editor_};
  std::array<Button, 3> buttons_{{{PickerField::Ok}, {PickerField::Cancel}, {PickerField::Apply}}};
  std::optional<uefi::Time> choice_;
};

}  // namespace tavrel
