#include "ui/clock/calendar.h"

#include "base/scope.h"
#include "core/hii/strings.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

constexpr int February = 2;

bool IsLeapYear(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

bool Exists(const uefi::Time& time) {
  return time.Year >= FirstYear && time.Year <= LastYear && time.Month >= 1 && time.Month <= MonthsInYear &&
         time.Day >= 1 && time.Day <= DaysInMonth(time.Year, time.Month) && time.Hour < 24 && time.Minute < 60 &&
         time.Second < 60;
}

}  // namespace

int DaysInMonth(int year, int month) {
  constexpr std::array Days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Days[month - 1] + (month == February && IsLeapYear(year) ? 1 : 0);
}

// With years that begin in March, the leap day is the last of its year.
int Weekday(int year, int month, int day) {
  constexpr std::array MonthShifts{0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month <= February) --year;
  return (year + year / 4 - year / 100 + year / 400 + MonthShifts[month - 1] + day) % DaysInWeek;
}

String WeekdayName(int weekday) {
  constexpr std::array Names{Str::Sunday,   Str::Monday, Str::Tuesday, Str::Wednesday,
                             Str::Thursday, Str::Friday, Str::Saturday};
  return ProgramString(Names[weekday]);
}

Result<uefi::Time> ReadClock() {
  if (CurrentTpl() > Tpl::Callback) return Status::NotReady;
  uefi::Time time{};
  TRY(gRT->GetTime(&time, nullptr));
  if (!Exists(time)) return Status::DeviceError;
  return time;
}

}  // namespace tavrel
