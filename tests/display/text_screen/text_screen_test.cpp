/*
 * Writes text into the screen buffer, flushes it, and compares the outcome with the simulated
 * console: its rows, its cells, or the strings that reached OutputString. The drawing cases go
 * through Show, which writes, marks, flushes and hands back what was recorded. The others call the
 * width, mode and wrapping functions directly. The expected numbers rest on the fixture's grid of
 * 128 x 40 cells.
 */
#include "tests/display/text_screen/text_screen_test.h"

#include <random>

#include "base/protocol.h"
#include "display/text_screen/wrap.h"
#include "protocols/full_hd_console.h"
#include "protocols/setup_variable.h"

namespace tavrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Text = std::u16string;

std::vector<Text> gOutput;
decltype(uefi::SimpleTextOutput::OutputString) gOutputString;

class TextScreen : public TextScreenTest {
 protected:
  TextScreen() {
    // The hook is a plain function pointer, so the lambda can capture nothing and its state is
    // global. The base constructor has already cleared the console, so none of that is recorded.
    gOutputString = std::exchange(gST->ConOut->OutputString, [](auto* self, const char16_t* text) {
      gOutput.emplace_back(text);
      return gOutputString(self, text);
    });
  }

  // Returns what the flush sent.
  static std::vector<Text> Show(size_t column, size_t row, const Text& text, TextAttribute attribute) {
    WriteTextAt(column, row, text, attribute);
    // The last row is included, so text that runs on to the next row is shown too.
    MarkTextRowsDirty(row, row + 1);
    FlushTextScreen();
    return std::exchange(gOutput, {});
  }
};

TEST_F(TextScreen, WidthsComeFromTheFont) {
  EXPECT_EQ(GetStringWidth(u"AB"), 38u);
  // Escapes and the U+FFF1 marker take no cell and 日 takes two; 語 counts as one until its glyph is
  // added below.
  EXPECT_EQ(GetStringCells(u"\e[1;31m\uFFF1日\e{s#語"), 3u);
  EXPECT_EQ(CountCharsInWidth(u"a日本", 4), 2u);
  // The four characters of the escape are counted but take no width: 4 + 2 = 6.
  EXPECT_EQ(CountCharsInWidth(u"\e[1mabc", 2), 6u);

  sim::AddGlyphs(u"", u"語");
  EXPECT_TRUE(IsWideChar(u'語'));
  gHiiFont->GetGlyph = [](auto...) { return Status::OutOfResources; };
  // Still the width of AB: without a glyph for z, neither it nor the A after it adds anything.
  EXPECT_EQ(GetStringWidth(u"ABzA"), 38u);
}

TEST_F(TextScreen, EachEscapeStartsFromTheCallersAttribute) {
  // The colours of b do not carry over to c, whose background is the caller's 1 again. An empty
  // parameter and 0 both drop the bright bit: 0x1E becomes 0x14 with red and 0x16 with no colour.
  // With no parameter at all, e gets 0x1E back.
  Show(0, 0, u"a\e[1;34;47mb\e[;31mc\e[0md\e[m\e{p3#e", 0x1E);
  EXPECT_EQ(sim::ConsoleRow(0), u"abcde");
  size_t column = 0;
  for (const int attribute : {0x1E, 0x79, 0x14, 0x16, 0x1E})
    EXPECT_EQ(sim::ConsoleCell(column++, 0).Attribute, attribute);

  Show(1, 0, u"B", KeepAttributes);
  EXPECT_EQ(sim::ConsoleCell(1, 0), (sim::TextCell{u'B', 0x79}));
}

TEST_F(TextScreen, TextRunsOnToTheEndOfTheGridWithoutScrolling) {
  Show(0, 0, u"top", WhiteOnBlack);
  // Two cells fit on row 38 and the rest goes on to row 39, where the last cell stays blank
  // because filling it would scroll the console.
  Show(126, 38, Text(400, u'x'), WhiteOnBlack);
  Show(0, 40, u"outside", WhiteOnBlack);
  Show(SIZE_MAX, 1, u"outside", WhiteOnBlack);
  EXPECT_EQ(sim::ConsoleRow(0), u"top");
  EXPECT_EQ(sim::ConsoleRow(1), u"");
  EXPECT_EQ(sim::ConsoleRow(38), Text(126, u' ') + u"xx");
  EXPECT_EQ(sim::ConsoleRow(39), Text(127, u'x'));
}

TEST_F(TextScreen, AFlushSkipsUnchangedStretchesOfElevenCells) {
  const auto change = [](size_t runLength, size_t column, const Text& text) {
    Show(0, 3, Text(TextColumns(), u' '), LightGrayOnBlack);
    Show(0, 3, Text(runLength, u'.'), WhiteOnBlack);
    return Show(column, 3, text, WhiteOnBlack);
  };
  EXPECT_THAT(change(30, 0, u"."), IsEmpty());
  // The nine unchanged dots before the x are sent along with it, while the twelve in front of
  // column 12 in the next case are skipped.
  EXPECT_THAT(change(10, 9, u"x"), ElementsAre(u".........x"));
  EXPECT_THAT(change(30, 12, u"x"), ElementsAre(u"x"));
  EXPECT_THAT(change(30, 10, u"x"), ElementsAre(u"..........x"));
  EXPECT_THAT(change(22, 11, u"x"), ElementsAre(u"x.........."));
  EXPECT_THAT(change(30, 12, u"日"), ElementsAre(u"\uFFF1日\uFFF0"));
  // The x covers only the left half of 日, so column 13 has to be sent again too, as the dot it now
  // is.
  EXPECT_THAT(Show(12, 3, u"x", WhiteOnBlack), ElementsAre(u"x."));
}

TEST_F(TextScreen, AfterAnyWritesTheConsoleShowsWhatAFullRepaintWould) {
  std::mt19937 random{1};
  const Text words[] = {u"a", u"日", u"本日x本", u"some more words", u"x本", Text(30, u' ')};
  for (int round = 0; round < 3000; ++round) {
    Show(random() % 50, 0, words[random() % std::size(words)], random() % 20 == 0 ? WhiteOnBlack : LightGrayOnBlack);
    const Text updated = sim::ConsoleRow(0);
    // With no record of what is shown, the flush has to send the row in full.
    ForgetShownText();
    MarkTextRowsDirty(0, 0);
    FlushTextScreen();
    ASSERT_EQ(updated, sim::ConsoleRow(0)) << "round " << round;
  }
}

TEST_F(TextScreen, TextThatWasShownBeforeAClearIsShownAgain) {
  Show(0, 0, u"again", LightGrayOnBlack);
  ClearTextScreen(LightGrayOnBlack);
  // The clear must also forget what was shown, or this text would look unchanged and not be sent.
  Show(0, 0, u"again", LightGrayOnBlack);
  EXPECT_EQ(sim::ConsoleRow(0), u"again");
}

TEST_F(TextScreen, WithoutAModeForTheGridTheBasicOneIsUsed) {
  SetTextGrid({240, 56});
  EXPECT_EQ((TextGrid{TextColumns(), TextRows()}), FullTextGrid);
  WriteTextAt(0, 1, u"kept", LightGrayOnBlack);
  SetTextGrid({120, 40});
  ResetTextConsole();
  EXPECT_EQ((TextGrid{TextColumns(), TextRows()}), BasicTextGrid);
  EXPECT_EQ(gST->ConOut->Mode->Mode, 0);
  // No row is marked here, so the reset itself has to make the kept text go out in the new mode.
  FlushTextScreen();
  EXPECT_EQ(sim::ConsoleRow(1), u"kept");
}

TEST_F(TextScreen, TheFullHdModeIsTakenOnlyWhenSetupAsksAndAConsoleHasIt) {
  const ConsoleModeRecord modes[] = {{.Mode = 0, .Width = 1920, .Height = 1440},
                                     {.Mode = 2, .Width = 1920, .Height = 1200}};
  FullHdConsole console{{.Mode = &console.Mode}, FullHdConsole::Magic, modes, {.MaxMode = std::size(modes)}};
  // The sanitizer would report a read past this one.
  const uefi::SimpleTextOutput foreign{.Mode = gST->ConOut->Mode};
  Must(InstallOnNewHandle(foreign));
  Must(InstallOnNewHandle(console.Output));
  EXPECT_EQ(FindConsoleModeForResolution(FullTextGrid), 3u);

  sim::PutVariable(SetupVariableName, BytesOf(SetupVariable{.FullHdSetup = Toggle::Enabled}));
  EXPECT_EQ(FindConsoleModeForResolution(FullTextGrid), 2u);
  console.Signature = {};
  EXPECT_EQ(FindConsoleModeForResolution(FullTextGrid), 3u);
}

TEST_F(TextScreen, WrappingBreaksAtBlanksAndKeepsEmptyLines) {
  // The blank at a break is dropped but a leading one stays, a carriage return vanishes, and 日
  // gets a line of its own even where one column is too narrow for it.
  const std::tuple<StringView, size_t, StringView> cases[] = {
      {u"one two", 4, u"one\ntwo\n"},      {u"abcdefg", 3, u"abc\ndef\ng\n"}, {u" abcd", 3, u" ab\ncd\n"},
      {u"a\r\n\nb\rc\n", 9, u"a\n\nbc\n"}, {u"日本", 1, u"日\n本\n"},         {u"", 4, u""},
  };
  for (const auto& [text, columns, lines] : cases) {
    const WrappedText wrapped = Must(WrapTextToColumns(text, columns));
    EXPECT_EQ(wrapped.Text, lines);
    EXPECT_EQ(wrapped.LineCount, std::ranges::count(lines, u'\n'));
  }
}

}  // namespace
}  // namespace tavrel
