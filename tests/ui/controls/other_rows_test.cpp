/*
 * Covers the rows other than plain numbers: ordered lists, long values, texts, reset buttons,
 * actions, the alarm and the board's readings. Most tests show a small page of their own through
 * Show, whose strings count from id 2, and then read back the row's bytes or the driver's calls.
 * The last two open the real Setup instead.
 */
#include "display/theme/theme.h"
#include "refboard/forms/layouts.h"
#include "refboard/scenario.h"
#include "tests/support/screen_text.h"
#include "tests/ui/controls/controls_test.h"

namespace tavrel {
namespace {

using Rows = ControlsTest;
using uefi::BrowserAction;

// Ids 3 to 5 are the strings after the prompt, so "One" has the value 1, "Two" 2 and "Three" 3.
vfr::Ifr ThreeOptions() { return {vfr::Option(3, 1), vfr::Option(4, 2), vfr::Option(5, 3)}; }

TEST_F(Rows, AnOrderIsKeptHoweverItsListIsClosed) {
  Show(vfr::OrderedList({.Id = 1, .Prompt = 2}, 5, ThreeOptions()), {u"Order", u"One", u"Two", u"Three"},
       {3, 1, 2, 9, 9});
  EXPECT_TRUE(ScreenShows(u"Three"));
  // The first entry, 3, cannot rise, then sinks twice to give 1, 2, 3, and the last "-" has no
  // effect because the two 9s match no option and are no entries. They are stored as 0, and Escape
  // keeps the new order.
  Press({sim::Enter, u'+', u'-', u'-', u'-', ScanCode::Escape});
  EXPECT_EQ(RowBytes(), (Bytes{1, 2, 3, 0, 0}));
  Click(Row().Bounds().Center());
  Press({u'+', sim::Enter});
  EXPECT_EQ(RowBytes(), (Bytes{1, 3, 2, 0, 0}));
}

TEST_F(Rows, AValueIsCutWithAnEllipsisClearOfItsListsArrow) {
  const std::u16string values[] = {u"USB: Drive on port 1",
                                   u"USB: Laufwerk am vorderen Anschluss 1 neben dem Kartenleser"};
  for (const char* screen : {"1920x1080", "1024x768"}) {
    SCOPED_TRACE(screen);
    Boot([&] {
      // The screen's size has to be set before Show starts the driver, hence one boot for each
      // size.
      setup_.Scenario = std::string{"screen = "} + screen;
      Show({vfr::OneOf({.Id = 1, .Prompt = 2}, {vfr::Option(3, 0)}),
            vfr::OneOf({.Id = 2, .Offset = 1, .Prompt = 2}, {vfr::Option(4, 0)})},
           {u"Boot Option #1", values[0], values[1]});
      EXPECT_TRUE(LooksLike(std::string{"controls/long_values_"} + screen));
      for (const std::u16string& value : values) {
        const RowMetrics& metrics = Theme->Row;
        const Rect row = Row().Bounds();
        const Rect field{row.X + metrics.PromptWidth + metrics.ValueGap, row.Y, metrics.ValueWidth, row.Height};
        // Where the artwork puts the arrow, from the field's right end; at least as much room as at Full HD stays.
        const int arrowLeft = field.Right() - (sim::Screen().Extent.Width == 1920 ? 30 : 18);
        const bool whole = FindText(value, field).has_value();
        // A text that is not found gives an empty rectangle, which the assertion below catches
        // before its position is used.
        const Rect shown = FindText(whole ? StringView{value} : u"...", field).value_or(Rect{});
        ASSERT_FALSE(shown.IsEmpty());
        EXPECT_LE(shown.Right() + 4, arrowLeft);
        // The first value has 20 characters and must fit whole; the second is far longer and must
        // be cut at both sizes.
        EXPECT_EQ(whole, value.size() < 30);
        Press(ScanCode::Down);
      }
    });
  }
}

TEST_F(Rows, AnOrderNeverOutgrowsItsStorage) {
  // Three options share a list of two bytes. Were option 1, which is not stored, added as a third
  // entry, it would overwrite the 77 of the number that follows.
  Show({vfr::OrderedList({.Id = 1, .Prompt = 2}, 2, ThreeOptions()), vfr::Numeric({.Id = 2, .Offset = 2, .Prompt = 2})},
       {u"Order", u"One", u"Two", u"Three"}, {2, 3, 77});
  Press({sim::Enter, u'-', sim::Enter});
  EXPECT_EQ(RowBytes(), (Bytes{3, 2}));
  Press(ScanCode::Down);
  EXPECT_EQ(FocusedValue(), 77U);
}

TEST_F(Rows, ATextNeedsNoSecondTextAndTakesNoFocus) {
  Show({vfr::Text(2), vfr::Checkbox({.Id = 1, .Prompt = 3})}, {u"Plain words", u"Switch"});
  EXPECT_TRUE(ScreenShows(u"Plain words"));
  Press(ScanCode::Up);
  EXPECT_EQ(FocusedPrompt(), u"Switch");
}

TEST_F(Rows, AResetButtonWantsToBeHit) {
  Show({vfr::Numeric({.Id = 1, .Prompt = 2}).With(vfr::Default(0, 42)), vfr::ResetButton(0)}, {u"Size"}, {7});
  // Kept because the focus moves on to the button, while the value to check is still the number's.
  const ControlRecord size = Row().Record();
  Press(ScanCode::Down);
  // A double click 200 pixels below the button must leave the 7 alone.
  DoubleClick(Row().Bounds().Center() + Point{0, 200});
  EXPECT_EQ(Must(GetQuestionNumber(size)), 7U);
  DoubleClick(Row().Bounds().Center());
  EXPECT_EQ(Must(GetQuestionNumber(size)), 42U);
}

TEST_F(Rows, AnActionCallsItsDriverOnce) {
  Show(vfr::Action({.Id = 5, .Store = 0, .Flags = vfr::Callback, .Prompt = 2}), {u"Do it"});
  // Waiting must not call the driver. Show has cleared the calls made while the page opened, so
  // the list holds just what Enter causes.
  sim::RunFor(30s);
  Press(sim::Enter);
  EXPECT_THAT(driver_->Calls,
              testing::ElementsAre(std::pair{BrowserAction::Changing, 5}, std::pair{BrowserAction::Changed, 5}));
}

TEST_F(Rows, TheAlarmsFiveQuestionsAreOneRow) {
  OpenSetup();
  GoTo(u"Advanced", {u"Power Management"});
  EXPECT_FALSE(ScreenShows(u"RTC Alarm Hour"));
  Choose(u"RTC Alarm Power On", u"Enabled");
  ASSERT_TRUE(ScreenShows(u"Every day"));
  // Leaving the picker by Escape also takes back the choice of "Enabled" that opened it.
  Press(ScanCode::Escape);
  EXPECT_EQ(FocusedValue(), 0U);

  const auto pick = [](StringView day, StringView time) {
    Choose(u"RTC Alarm Power On", u"Enabled");
    Click(FindText(day).value().Center());
    Type(time);
    Click(FindText(u"Ok").value().Center());
  };
  pick(u"Every day", u"\t07\t30\t00");
  EXPECT_TRUE(ScreenShows(u"Every day, 07:30:00"));
  pick(u"22", u"\t18\t05\t09");
  EXPECT_TRUE(ScreenShows(u"22th, 18:05:09"));
  // Steps the row back to "Disabled", which hides the time but keeps it: the day, hour, minute and
  // second are still saved as 22, 18, 5 and 9.
  Type(u"-");
  EXPECT_FALSE(ScreenShows(u"22th"));

  SaveAndReset();
  const auto stored = ReadPadded<refboard::BoardOptions>(StoredSetup().Board);
  EXPECT_EQ(stored.AlarmPowerOn, Toggle::Disabled);
  EXPECT_EQ((Bytes{stored.AlarmDay, stored.AlarmHour, stored.AlarmMinute, stored.AlarmSecond}), (Bytes{22, 18, 5, 9}));
}

TEST_F(Rows, TheBoardsReadingsFollowItsSensors) {
  OpenSetup();
  GoTo(u"Monitor");
  ASSERT_TRUE(ScreenShows(u"Normal"));
  refboard::UseScenario("sensors.cpu_temperature = 875");
  // No key is pressed, so the page has to fetch the new reading by itself. The 875 is shown as 87,
  // its last digit being a tenth.
  sim::RunFor(6s);
  EXPECT_TRUE(ScreenShows(u"87"));
  EXPECT_TRUE(ScreenShows(u"Critical"));
}

}  // namespace
}  // namespace tavrel
