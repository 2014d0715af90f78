#include "ui/clock/clock_control.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "resources/string_ids.h"

namespace tavrel {

ClockControl::ClockControl() {
  button_.SetImages(Theme->Images.Clock);
  button_.SetPosition(Theme->Frames.Clock.Origin());
}

void ClockControl::Open() {
  picker_ = Make<DateTimePicker>(ProgramString(Str::DateTimeSetting), PickerMode::Clock).ValueOr({});
  button_.SetHovered(false);
}

Status ClockControl::Draw() {
  if (picker_ && IsError(picker_->Draw())) picker_.reset();
  ReadNewTime();
  button_.SetText(TRY(Text()));
  button_.SetFocus(focused_ && !IsOpen());
  return button_.Draw();
}

Response ClockControl::HandleAction(Action& action) {
  const Response response = picker_ ? picker_->HandleAction(action) : button_.HandleAction(action);
  if (action.IsTicks()) return ConsumedIf(ReadNewTime() || Taken(response));
  if (response != Response::Finished) return response;
  picker_ ? picker_.reset() : Open();
  return Response::Consumed;
}

// When the clock cannot be read, the last time stays on show.
bool ClockControl::ReadNewTime() {
  const auto now = ReadClock();
  if (!now) return false;
  const auto before = std::exchange(shown_, *now);
  return !before || before->Second != now->Second;
}

Result<String> ClockControl::Text() const {
  if (!shown_) return ProgramString(Str::DateTimeSetting);
  const uefi::Time& time = *shown_;
  return Format(u"%s %02d/%02d/%d, %02d:%02d:%02d", WeekdayName(Weekday(time.Year, time.Month, time.Day)), time.Month,
                time.Day, time.Year, time.Hour, time.Minute, time.Second);
}

}  // namespace tavrel
