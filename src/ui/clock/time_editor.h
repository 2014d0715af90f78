// The value in the date and time picker, and what keys do to it. It is a time that exists after every step.
#pragma once

#include "ui/clock/calendar.h"
#include "ui/input/key_map.h"

namespace tavrel {

// An alarm has no year or month, and a day from 1 to 31 or EveryDay.
enum class PickerMode : uint8_t { Clock, Alarm };
inline constexpr int EveryDay = 0;

// In the order in which Tab visits them.
enum class PickerField : uint8_t { Day, Month, Year, Hour, Minute, Second, Ok, Cancel, Apply };

class TimeEditor {
 public:
  explicit TimeEditor(PickerMode mode) : mode_{mode} {}

  const uefi::Time& Time() const { return time_; }
  bool IsAlarm() const { return mode_ == PickerMode::Alarm; }
  int LastDay() const;
  // Of the fields up to Second. While a year is being typed, it is the digits so far.
  int Shown(PickerField field) const;

  // The date and the time of day each follow the clock until the user changes them. Answers whether either moved.
  bool FollowClock();
  void ResumeFollowing() { dateChanged_ = timeEdited_ = false; }

  PickerField Focus() const { return focus_; }
  void SetFocus(PickerField field);

  // Each of these also takes the focus, unless that is in the right panel already.
  void PickDay(int day);
  void TurnMonth(int step);
  void StepTimeOfDay(int step);

  // Answers whether the key was of use.
  bool HandleKey(ControlActionCode code, char16_t character);

 private:
  bool FocusIsOnDate() const { return focus_ <= PickerField::Year; }
  bool FocusIsOnTimeOfDay() const { return focus_ >= PickerField::Hour && focus_ <= PickerField::Second; }
  void FocusNextField();
  void SetDate(int year, int month, int day);
  bool MoveSideways(int step);
  void StepDay(int step);
  bool MoveUp(int step);
  bool TypeDigit(int digit);
  uint8_t& FocusedTimeOfDay();
  int FocusedTimeOfDayCount() const { return focus_ == PickerField::Hour ? 24 : 60; }

  static constexpr int16_t UnspecifiedTimeZone = 0x7FF;

  PickerMode mode_;
  // A clock that cannot be read must still be settable.
  uefi::Time time_{.Year = 2000, .Month = 1, .Day = 1, .TimeZone = UnspecifiedTimeZone};
  PickerField focus_ = PickerField::Day;
  bool dateChanged_ = false;
  bool timeEdited_ = false;
  int typed_ = 0;
  int typedDigits_ = 0;
};

}  // namespace tavrel
