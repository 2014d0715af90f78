/*
 * Tests the parsers for colour escapes and for directives, and the splitting of a text into units
 * that are drawn or skipped.
 */
#include "base/escapes.h"

#include "tests/support/support.h"

namespace tavrel {
namespace {

using Escapes = PoolTest;
using enum uefi::TextColor;

TEST_F(Escapes, ColourNumbersAreIntensityForegroundAndBackground) {
  // An empty field stays unset, while numbers out of range, such as 29 and 48, give Black. The
  // intensity may have one digit only, so 01 is refused.
  const std::pair<StringView, std::optional<ColorEscape>> cases[] = {
      {u"\e[1;34;47mtext", {{true, Blue, LightGray}}},
      {u"\e[0;31m", {{false, Red, {}}}},
      {u"\e[;;43m", {{{}, {}, Brown}}},
      {u"\e[;29;48m", {{{}, Black, Black}}},
      {u"\e[m", ColorEscape{}},
      {u"\e[1", std::nullopt},
      {u"\e[01;34;47m", std::nullopt},
      {u"x\e[m", std::nullopt},
  };
  for (const auto& [text, escape] : cases) EXPECT_EQ(ParseColorEscape(text), escape) << testing::PrintToString(text);
}

TEST_F(Escapes, DirectivesAreBoundedInLengthAndValue) {
  // A value too large saturates at UINT32_MAX, and values after the fourth are dropped.
  const std::pair<StringView, std::optional<EscapeDirective>> cases[] = {
      {u"\e{w20;3#Voltage", {{'w', {20, 3}}}},
      {u"\e{s#", {{'s'}}},
      {u"\e{f99999999999999999999999;1;2;3;4;5#", {{'f', {UINT32_MAX, 1, 2, 3}}}},
      {u"\e{w20", std::nullopt},
      {u"\e{#", std::nullopt},
      {u"\e[w#", std::nullopt},
  };
  for (const auto& [text, directive] : cases) {
    EXPECT_EQ(ParseEscapeDirective(text), directive) << testing::PrintToString(text);
  }
}

TEST_F(Escapes, OnlyTheCharactersBetweenThemAreDrawn) {
  std::u16string drawn;
  // The m and the # outside an escape are drawn, and so is an escape character that opens neither
  // form. The unclosed one at the end is not.
  for (StringView text = u"\e{a1#m\e[1;31m#\uFFF0\e!\e[left open"; !text.empty();) {
    if (const StringView unit = TakeTextUnit(text); IsDrawnUnit(unit)) drawn += unit;
  }
  EXPECT_EQ(drawn, u"m#\e!");
}

}  // namespace
}  // namespace tavrel
