/*
 * Checks numeric questions first as bare text, through NumberFormat's Parse and ToText, and then
 * as rows of a page worked by keys and pointer. FocusedValue gives the stored bytes as an unsigned
 * number, so a negative value is expected in its two's complement form, such as 0xFE for -2 in one
 * byte.
 */
#include "tests/ui/controls/controls_test.h"
#include "ui/controls/number_format.h"

namespace tavrel {
namespace {

using enum ifr::NumberDisplay;
using uefi::BrowserAction;

// Unsigned negation wraps, and NumberQuestion keeps the lowest bytes of the result: Minus(300) in
// two bytes is 0xFED4, which is -300 when read as signed.
constexpr uint64_t Minus(uint64_t magnitude) { return -magnitude; }

using NumberText = PoolTest;

TEST_F(NumberText, WhatIsTypedIsBroughtIntoRangeAndShown) {
  const vfr::Ifr byte = NumberQuestion(1, Unsigned, 0, 255);
  const vfr::Ifr offset = NumberQuestion(2, Signed, Minus(300), 200);
  const vfr::Ifr wide = NumberQuestion(8, Unsigned, 0, UINT64_MAX - 1);
  const vfr::Ifr wideSigned = NumberQuestion(8, Signed, INT64_MIN, INT64_MAX);
  // Steps count from the minimum, not from zero: with 3 to 99 by 5, 14 falls back to 13. Clamped
  // tells only of a number beyond the range, not of such rounding or of a text without a number,
  // which gives the minimum. Limits must be tested before the value is cut to its width: -65535 in
  // two bytes would be 1, and 18446744073709551621 in eight would be 5, both within range.
  const struct {
    vfr::Ifr Question;
    uint32_t Decimals;
    StringView Typed;
    StringView Shown;
    bool Clamped;
  } cases[] = {
      {NumberQuestion(1, Unsigned, 3, 99, 5), 0, u"14", u"13", false},
      {NumberQuestion(1, Unsigned, 10, 20), 0, u"25", u"20", true},
      {NumberQuestion(1, Unsigned, 10, 20), 0, u"5", u"10", true},
      {NumberQuestion(1, Unsigned, 10, 20), 0, u"", u"10", false},
      {NumberQuestion(1, Unsigned, 0, 100), 0, u"300", u"100", true},
      {NumberQuestion(2, Hexadecimal, 0, 0x3F8, 8), 0, u"2Fb", u"2f8", false},
      {NumberQuestion(1, Signed, 0, 255), 0, u"200", u"200", false},
      {NumberQuestion(1, Signed, Minus(128), 127), 0, u"-128", u"-128", false},
      {NumberQuestion(1, Signed, Minus(128), 127), 0, u"200", u"127", true},
      {NumberQuestion(1, Signed, Minus(12), 12, 5), 0, u"-1", u"-2", false},
      {offset, 0, u"-50", u"-50", false},
      {offset, 0, u"+50", u"50", false},
      {offset, 0, u"-65535", u"-300", true},
      {offset, 0, u"-5-", u"-300", false},
      {offset, 2, u"-.05", u"-0.05", false},
      {byte, 1, u"2.35", u"2.3", false},
      {byte, 1, u"7", u"7.0", false},
      {byte, 2, u"1.2.3", u"1.20", false},
      {byte, 4000, u"0", u"0.0000000000000000000", false},
      {wide, 0, u"9223372036854775808", u"9223372036854775808", false},
      {wide, 0, u"18446744073709551621", u"18446744073709551614", true},
      {wide, 3, u"18446744073709552", u"18446744073709551.614", true},
      {wideSigned, 0, u"-9223372036854775809", u"-9223372036854775808", true},
      {wideSigned, 0, u"9223372036854775808", u"9223372036854775807", true},
  };
  for (const auto& [question, decimals, typed, shown, clamped] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string{typed}));
    const NumberFormat format{question.First(), decimals};
    const auto parsed = format.Parse(typed);
    EXPECT_EQ(Must(format.ToText(parsed.Value)).View(), shown);
    EXPECT_EQ(parsed.Clamped, clamped);
    // The longest text must cover whatever ToText can produce, sign and decimal point included.
    EXPECT_LE(shown.size(), format.LongestText());
  }
}

using Numeric = ControlsTest;

TEST_F(Numeric, StepsStayWholeAndInRange) {
  // The values that can be reached are -7, -2 and 3. A step up from 3 would give 8, past the
  // maximum, so the value stays; the same holds for a step down from -7. The key "=" steps up like
  // "+".
  Show(NumberQuestion(1, Signed, Minus(7), 7, 5), {u"Offset"}, {3});
  Type(u"+");
  EXPECT_EQ(FocusedValue(), 3U);
  Type(u"--");
  EXPECT_TRUE(ScreenShows(u"-7"));
  Type(u"-=");
  EXPECT_EQ(FocusedValue(), 0xFEU);
  // Once an edit has begun, the same key is the sign.
  Press(Backspace);
  Enter(u"-7");
  EXPECT_EQ(FocusedValue(), 0xF9U);
}

TEST_F(Numeric, EveryWayOutOfAnEditButEscapeStoresIt) {
  Show({NumberQuestion(1, Unsigned, 0, 255), vfr::Checkbox({.Id = 2, .Offset = 1, .Prompt = 3})}, {u"Size", u"Other"});
  // The x is dropped, and so is the 4, since 255 needs no more than three digits. Until the edit
  // ends, the stored value stays 0.
  Type(u"12x34");
  EXPECT_EQ(FocusedValue(), 0U);
  // Down ends the edit but does not leave the row: the focused value is still the number's, not
  // the checkbox's.
  Press(ScanCode::Down);
  EXPECT_EQ(FocusedValue(), 123U);
  Type(u"7");
  Press(ScanCode::Escape);
  EXPECT_EQ(FocusedValue(), 123U);
  Type(u"8");
  Click(Row().Bounds().Origin());
  EXPECT_EQ(FocusedValue(), 8U);

  Type(u"12");
  // The edit is still open here, so its 12 has to be stored before the save for the driver to
  // receive it.
  SaveAndReset();
  EXPECT_EQ(driver_->Stores["Data"][0], 12);
}

TEST_F(Numeric, TheDefaultReadsAutoAndStandsInForAValueOutOfRange) {
  Show(NumberQuestion(2, Unsigned, 100, 2000).With(vfr::Default(0, 1200, 2)), {u"\x1B{a1#\x1B{f3#Voltage"},
       {0xFF, 0xFF});
  // A value out of range is only shown as the default; the stored 0xFFFF stays until the user
  // enters something.
  EXPECT_TRUE(ScreenShows(u"Auto"));
  EXPECT_EQ(FocusedValue(), 0xFFFFU);
  Enter(u"1.35");
  EXPECT_TRUE(ScreenShows(u"1.350"));
  // Letters make no number, and the question then takes its default of 1200 rather than its
  // minimum of 100.
  Enter(u"km");
  EXPECT_EQ(FocusedValue(), 1200U);
}

TEST_F(Numeric, ACorrectionIsAnnouncedUntilTheBalloonHasFaded) {
  Show(NumberQuestion(1, Unsigned, 10, 20), {u"Size"}, {15});
  Enter(u"25");
  EXPECT_EQ(FocusedValue(), 20U);
  const auto notice = FindText(u"Invalid input");
  ASSERT_TRUE(notice);
  // Just below the text the pointer rests on the balloon and holds it open for longer than the 5
  // seconds in which it goes once the pointer has left.
  MoveTo({notice->X, notice->Bottom() + 4});
  sim::RunFor(6s);
  EXPECT_TRUE(ScreenShows(u"Invalid input"));
  MoveTo({});
  sim::RunFor(5s);
  EXPECT_FALSE(ScreenShows(u"Invalid input"));
  EXPECT_FALSE(gApplication->Balloon().IsShown());
}

TEST_F(Numeric, TheDriverGetsTheValuesTypeAndMayRefuse) {
  Show(NumberQuestion(2, Unsigned, 0, 999, 1, {.Id = 1, .Flags = vfr::Callback, .Prompt = 2}), {u"Size"});
  driver_->OnCallback = [](const FakeFormsDriver::Call& call) {
    EXPECT_EQ(call.Type, ifr::ValueType::Uint16);
    return *static_cast<uint16_t*>(call.Value) == 666 ? Status::InvalidParameter : Status::Success;
  };
  Type(u"++");
  Enter(u"666");
  EXPECT_EQ(FocusedValue(), 2U);
  // The refused 666 leaves the 2 from the two steps, and no Changed call follows the Changing one.
  EXPECT_EQ(driver_->Calls.back().first, BrowserAction::Changing);
}

}  // namespace
}  // namespace tavrel
