/*
 * Works the clock of an open Setup by keys and by pointer, and checks both what the screen shows
 * and what the platform's clock then reads. The tests rely on a simulated clock that starts in the
 * hour of 10 on 2026-03-14.
 */
#include "tests/support/setup_test.h"
#include "ui/clock/clock_control.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

class Clock : public SetupTest {
 protected:
  static bool PickerIsOpen() { return ScreenShows(u"Apply"); }
  static void OpenPicker() { Click(Theme->Frames.Clock.Center()); }
  static void ClickOn(StringView text) { Click(FindText(text).value().Center()); }

  static std::array<int, 4> DateAndHour() {
    const uefi::Time now = Must(ReadClock());
    return {now.Year, now.Month, now.Day, now.Hour};
  }
};

TEST_F(Clock, RunsWhileNothingElseIsDrawn) {
  OpenSetup();
  // Two seconds before the new year, so that 3.5 seconds carry over every field up to the year: 58
  // + 3 gives 00:00:01.
  const uefi::Time later{.Year = 2026, .Month = 12, .Day = 31, .Hour = 23, .Minute = 59, .Second = 58};
  gRT->SetTime(&later);
  sim::TakeBltLog();
  sim::RunFor(3500ms);
  EXPECT_TRUE(ScreenShows(u"Fri 01/01/2027, 00:00:01"));
  for (const sim::BltCall& call : sim::TakeBltLog())
    EXPECT_FALSE(call.Area.Intersection(Theme->Frames.Clock).IsEmpty());
}

TEST_F(Clock, IsSetByKeysAndStaysOpenWhenItRefuses) {
  OpenSetup();
  Type(u"\t\t\r");
  ASSERT_TRUE(PickerIsOpen());
  Type(u"\t07\t1985\t21\t\t\t\r");
  EXPECT_TRUE(ScreenShows(u"The clock cannot be set"));
  Press(sim::Enter);
  ASSERT_TRUE(PickerIsOpen());
  // Only the year is typed anew. That 07/14 and 21 come out shows that the picker kept the other
  // entries through the refusal.
  Type(u"\t\t\t\t\t2031\t\t\t\t\r");
  EXPECT_FALSE(PickerIsOpen());
  EXPECT_EQ(DateAndHour(), (std::array{2031, 7, 14, 21}));
  EXPECT_TRUE(ScreenShows(u"Mon 07/14/2031, 21:30"));
}

TEST_F(Clock, IsSetByPointerOnlyWhenAsked) {
  OpenSetup();
  // The unary plus turns each lambda into a function pointer, which gives the list's elements one
  // common type.
  for (const auto leave :
       {+[] { ClickOn(u"Cancel"); }, +[] { RightClick({5, 5}); }, +[] { Press(ScanCode::Escape); }}) {
    OpenPicker();
    ClickOn(u"27");
    leave();
    EXPECT_FALSE(PickerIsOpen());
    EXPECT_EQ(DateAndHour(), (std::array{2026, 3, 14, 10}));
  }
  OpenPicker();
  ClickOn(u"27");
  ClickOn(u"Apply");
  MoveTo({5, 5});
  EXPECT_TRUE(PickerIsOpen());
  EXPECT_EQ(DateAndHour(), (std::array{2026, 3, 27, 10}));
}

}  // namespace
}  // namespace tavrel
