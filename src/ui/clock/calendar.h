// The Gregorian calendar and the real-time clock.
#pragma once

#include "base/string.h"
#include "uefi/runtime_services.h"

namespace tavrel {

inline constexpr int FirstYear = 1900;
inline constexpr int LastYear = 9999;
inline constexpr int MonthsInYear = 12;
inline constexpr int DaysInWeek = 7;

int DaysInMonth(int year, int month);
// 0 is Sunday.
int Weekday(int year, int month, int day);
String WeekdayName(int weekday);

// Fails when the clock cannot be asked at the caller's task priority, or answers with a time that does not exist.
Result<uefi::Time> ReadClock();

}  // namespace tavrel
