#pragma once

#include "ui/clock/date_time_picker.h"
#include "ui/controls/one_of.h"

namespace tavrel {

// The forms describe the wake alarm as a switch and four numbers; this is the one row that stands for them all.
// Choosing Enabled opens the picker, and takes effect only with its Ok.
class RtcAlarmControl : public OneOfControl {
 public:
  using OneOfControl::OneOfControl;

  // Both go by the question's English prompt.
  static bool IsSwitch(const ControlRecord& question);
  // Takes a question for the day or the time, which then gets no row. Answers whether it was one.
  bool Absorb(const ControlRecord& question);

  bool IsCapturing() const override { return picker_ != nullptr || OneOfControl::IsCapturing(); }
  bool ActsOnFirstClick() const override { return false; }
  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  void Choose(uint64_t value) override;
  void ChooseAgain(uint64_t value) override;
  Status OpenPicker();
  void Store(const uefi::Time& time) const;
  Status DrawSummary() const;

  Owned<DateTimePicker> picker_;
  std::array<std::optional<ControlRecord>, 4> numbers_;  // The day, 0 for every one; the hour, minute and second.
};

}  // namespace tavrel
