#include "ui/clock/time_editor.h"

namespace tavrel {
namespace {

using enum PickerField;
using Code = ControlActionCode;

constexpr int LongestMonth = 31;

// Within 0 to count - 1.
int Wrapped(int value, int count) { return (value + count) % count; }

}  // namespace

int TimeEditor::LastDay() const { return IsAlarm() ? LongestMonth : DaysInMonth(time_.Year, time_.Month); }

int TimeEditor::Shown(PickerField field) const {
  switch (field) {
    case Day: return time_.Day;
    case Month: return time_.Month;
    case Year: return focus_ == Year && typed_ != 0 ? typed_ : time_.Year;
    case Hour: return time_.Hour;
    case Minute: return time_.Minute;
    default: return time_.Second;
  }
}

bool TimeEditor::FollowClock() {
  auto now = ReadClock();
  if (!now) return false;
  const auto date = [](uefi::Time& time) { return std::tie(time.Year, time.Month, time.Day); };
  const auto timeOfDay = [](uefi::Time& time) { return std::tie(time.Hour, time.Minute, time.Second); };
  if (dateChanged_) date(*now) = date(time_);
  if (timeEdited_) timeOfDay(*now) = timeOfDay(time_);
  const bool moved = date(*now) != date(time_) || timeOfDay(*now) != timeOfDay(time_);
  time_ = *now;
  return moved;
}

void TimeEditor::SetFocus(PickerField field) {
  focus_ = field;
  typed_ = typedDigits_ = 0;
}

void TimeEditor::PickDay(int day) {
  SetFocus(Day);
  SetDate(time_.Year, time_.Month, day);
}

void TimeEditor::TurnMonth(int step) {
  SetFocus(FocusIsOnDate() ? focus_ : Day);
  const int months = time_.Year * MonthsInYear + time_.Month - 1 + step;
  SetDate(months / MonthsInYear, months % MonthsInYear + 1, time_.Day);
}

void TimeEditor::StepTimeOfDay(int step) {
  SetFocus(FocusIsOnTimeOfDay() ? focus_ : Hour);
  FocusedTimeOfDay() = Wrapped(FocusedTimeOfDay() + step, FocusedTimeOfDayCount());
  timeEdited_ = true;
}

bool TimeEditor::HandleKey(ControlActionCode code, char16_t character) {
  switch (code) {
    case Code::NextField: FocusNextField(); return true;
    case Code::Left: return MoveSideways(-1);
    case Code::Right: return MoveSideways(1);
    case Code::Up: return MoveUp(1);
    case Code::Down: return MoveUp(-1);
    case Code::Digit: return IsDigit(character) && TypeDigit(character - u'0');
    default: return false;
  }
}

void TimeEditor::FocusNextField() {
  if (focus_ == (IsAlarm() ? Cancel : Apply)) return SetFocus(Day);
  SetFocus(IsAlarm() && focus_ == Day ? Hour : PickerField(std::to_underlying(focus_) + 1));
}

// A year out of range leaves the date as it is, and a day that the month lacks becomes its last.
void TimeEditor::SetDate(int year, int month, int day) {
  dateChanged_ = true;
  if (year < FirstYear || year > LastYear) return;
  time_.Year = year;
  time_.Month = month;
  time_.Day = std::min(day, LastDay());
}

bool TimeEditor::MoveSideways(int step) {
  constexpr std::array Order{Hour, Minute, Second};
  if (FocusIsOnTimeOfDay()) {
    SetFocus(Order[Wrapped(std::to_underlying(focus_) - std::to_underlying(Hour) + step, Order.size())]);
    return true;
  }
  if (focus_ == Day) StepDay(step);
  return focus_ == Day;
}

void TimeEditor::StepDay(int step) {
  const int day = time_.Day + step;
  if (IsAlarm()) return PickDay(Wrapped(day, LongestMonth + 1));
  if (day >= 1 && day <= LastDay()) return PickDay(day);
  const int monthBefore = time_.Month;
  TurnMonth(step);
  if (time_.Month != monthBefore) PickDay(step > 0 ? 1 : LastDay());
}

bool TimeEditor::MoveUp(int step) {
  if (FocusIsOnTimeOfDay()) {
    StepTimeOfDay(step);
  } else if (focus_ == Day) {
    const int day = time_.Day - step * DaysInWeek;
    if (day < 1 || day > LastDay()) return false;
    PickDay(day);
  } else if (focus_ == Month) {
    SetFocus(Month);
    SetDate(time_.Year, Wrapped(time_.Month - 1 + step, MonthsInYear) + 1, time_.Day);
  } else if (focus_ == Year) {
    SetFocus(Year);
    SetDate(time_.Year + step, time_.Month, time_.Day);
  }
  return focus_ <= Second;
}

// A year counts once it is complete; the other numbers count digit by digit.
bool TimeEditor::TypeDigit(int digit) {
  if (focus_ == Day || focus_ > Second) return false;
  const int number = typed_ = typed_ * 10 + digit;
  const bool complete = ++typedDigits_ == (focus_ == Year ? 4 : 2);
  if (complete) SetFocus(focus_);

  if (focus_ == Year) {
    if (complete && number >= FirstYear) SetDate(number, time_.Month, time_.Day);
  } else if (focus_ == Month) {
    if (number >= 1 && number <= MonthsInYear) SetDate(time_.Year, number, time_.Day);
  } else if (number < FocusedTimeOfDayCount()) {
    FocusedTimeOfDay() = number;
    timeEdited_ = true;
  }
  return true;
}

uint8_t& TimeEditor::FocusedTimeOfDay() {
  return focus_ == Hour ? time_.Hour : focus_ == Minute ? time_.Minute : time_.Second;
}

}  // namespace tavrel
