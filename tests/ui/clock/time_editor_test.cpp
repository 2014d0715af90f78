/*
 * Feeds keys straight to a TimeEditor, with no screen, and compares the six fields it shows as one
 * text. Every editor first takes its values from the simulated clock, 2026-3-14 10:30:0, so each
 * expected text is that time changed by the keys. The calendar functions are held against
 * std::chrono.
 */
#include "ui/clock/time_editor.h"

#include <sstream>

#include "sim/clock.h"
#include "tests/support/services_test.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

// Tab is 't', the arrows are <, >, ^ and v.
void Type(TimeEditor& editor, std::string_view keys) {
  // In the order of the characters searched below. A key not found there gives npos, which lies
  // past the array, and so is passed on as a digit.
  constexpr std::array Codes{Code::NextField, Code::Left, Code::Right, Code::Up, Code::Down};
  for (const char key : keys) {
    const size_t index = std::string_view{"t<>^v"}.find(key);
    editor.HandleKey(index < Codes.size() ? Codes[index] : Code::Digit, key);
  }
}

std::string Shown(const TimeEditor& editor) {
  using enum PickerField;
  std::ostringstream text;
  text << editor.Shown(Year) << '-' << editor.Shown(Month) << '-' << editor.Shown(Day) << ' ' << editor.Shown(Hour)
       << ':' << editor.Shown(Minute) << ':' << editor.Shown(Second);
  return text.str();
}

using TimeEditing = ServicesTest;

TEST_F(TimeEditing, KeysGiveOnlyTimesThatExist) {
  struct Case {
    std::string_view Keys, Result;
    PickerMode Mode = PickerMode::Clock;
  };
  // Up and Down stop within the month (14, 7, 7), while Left and Right cross into the next one.
  // Tab goes round nine stops in clock mode, so seven lead from the year back to the day. In
  // "5960" the full 59 gives way to 6, and the 0 is dropped because no minute is 60. In alarm mode
  // day 0 comes before 1, and a step left from it wraps to 31.
  constexpr Case Cases[] = {
      {"", "2026-3-14 10:30:0"},
      {"^^", "2026-3-7 10:30:0"},
      {"vvv", "2026-3-28 10:30:0"},
      {"vv>>>t12t2025ttttttt>", "2026-1-1 10:30:0"},
      {"tt2024ttttttt^<<<<<<<", "2024-2-29 10:30:0"},
      {"vv>>>t01t2024tttttttt^", "2024-2-29 10:30:0"},
      {"vv>t02t2000", "2000-2-28 10:30:0"},
      {"vv>tt2000tttttttt02t2100", "2100-2-28 10:30:0"},
      {"tt198", "198-3-14 10:30:0"},
      {"tt198t", "2026-3-14 10:30:0"},
      {"tt1985", "1985-3-14 10:30:0"},
      {"tt0042", "2026-3-14 10:30:0"},
      {"tt9999^", "9999-3-14 10:30:0"},
      {"t01t1900vttttttt^<<<<<<<<", "1900-1-1 10:30:0"},
      {"t25", "2026-2-14 10:30:0"},
      {"t00", "2026-3-14 10:30:0"},
      {"t12^", "2026-1-14 10:30:0"},
      {"ttt23^<v", "2026-3-14 0:30:59"},
      {"ttt24>5960", "2026-3-14 2:6:0"},
      {"^<<<<<<<", "2026-3-0 10:30:0", PickerMode::Alarm},
      {"^<<<<<<<<t7ttttt<", "2026-3-30 7:30:0", PickerMode::Alarm},
  };
  for (const auto& [keys, result, mode] : Cases) {
    TimeEditor editor{mode};
    editor.FollowClock();
    Type(editor, keys);
    EXPECT_EQ(Shown(editor), result) << keys;
  }
}

TEST_F(TimeEditing, WhatIsNotEditedFollowsTheClock) {
  using namespace std::chrono_literals;
  TimeEditor editor{PickerMode::Clock};
  editor.FollowClock();
  // Turning the month holds only the date, so the time still moves on to 10:30:05. Stepping the
  // hour holds the time as well, and FollowClock then has nothing left to update.
  editor.TurnMonth(-1);
  sim::Advance(5s);
  EXPECT_TRUE(editor.FollowClock());
  editor.StepTimeOfDay(1);
  sim::Advance(5s);
  EXPECT_FALSE(editor.FollowClock());
  EXPECT_EQ(Shown(editor), "2026-2-14 11:30:5");
  editor.ResumeFollowing();
  editor.FollowClock();
  EXPECT_EQ(Shown(editor), "2026-3-14 10:30:10");
}

TEST(Calendar, AgreesWithTheStandardLibrary) {
  using namespace std::chrono;
  // The range takes in 2100, 2200 and 2300, which have no leap day, and 2400, which has one.
  for (year_month each = year{FirstYear} / January; each.year() <= year{2400}; each += months{1}) {
    const int year = int{each.year()};
    const int month = static_cast<int>(unsigned{each.month()});
    ASSERT_EQ(DaysInMonth(year, month), unsigned{(each / last).day()}) << year << "-" << month;
    ASSERT_EQ(Weekday(year, month, 1), weekday{sys_days{each / 1}}.c_encoding()) << year << "-" << month;
  }
}

}  // namespace
}  // namespace tavrel
