#pragma once

#include "ui/application/footer_button.h"
#include "ui/clock/date_time_picker.h"

namespace tavrel {

// The date and time in the corner of the screen, as a button that opens the picker.
// It consumes a tick when it has a new second to show. For a read-only clock, offer it nothing else.
class ClockControl : public FooterButton {
 public:
  ClockControl();

  void SetFocus(bool focused) override { focused_ = focused; }
  void Open() override;
  bool IsOpen() const override { return picker_ != nullptr; }
  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  bool ReadNewTime();
  Result<String> Text() const;

  GraphicButton button_;
  std::optional<uefi::Time> shown_;
  bool focused_ = false;
  Owned<DateTimePicker> picker_;
};

}  // namespace tavrel
