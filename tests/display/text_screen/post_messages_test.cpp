/*
 * Checks where boot messages land on the simulated text console. Messages printed before the area
 * is set are kept and appear once SetPostMessageArea or the redraw of the boot screen gives them a
 * place; later ones go straight to the cursor. The cursor, the attribute and the area are global,
 * so the fixture resets the area before each test.
 */
#include "display/text_screen/post_messages.h"

#include "base/format.h"
#include "core/post_state.h"
#include "display/graphics/bmp_writer.h"
#include "display/graphics/console_graphics.h"
#include "sim/firmware_volume.h"
#include "tests/display/text_screen/text_screen_test.h"

namespace tavrel {
namespace {

using Text = std::u16string;

class PostMessages : public TextScreenTest {
 protected:
  PostMessages() { ResetPostMessageArea(); }

  static void PrintNumberedLines(int count) {
    for (int line = 0; line < count; ++line) PrintPostMessage(Must(Format(u"line %d", line)), PostLine::Finish);
  }
};

TEST_F(PostMessages, EarlyOnesAppearBelowTheLogoAndSurviveARedraw) {
  constexpr Pixel Teal = 0x00B0A0;
  Bitmap logo{4, 39, Must(List<Pixel>::WithSize(4 * 39))};
  std::ranges::fill(logo.Pixels, Teal);
  sim::AddVolumeFile(PostScreenLogoFileGuid, Must(EncodeBmp(logo)));
  LocateConsoleGop();

  PrintNumberedLines(5);
  // Nothing may reach the console before it is known how much room the logo takes.
  EXPECT_EQ(sim::ConsoleWriteCount(), 0u);
  // The second pass has to give the same picture, with the messages neither doubled nor moved
  // further down.
  for (int redraw = 0; redraw < 2; ++redraw) {
    RedrawPostScreen();
    EXPECT_EQ(gPostStatus, PostStatus::TextScreen);
    EXPECT_EQ(sim::Screen().At(0, 3), 0u);
    EXPECT_EQ(sim::Screen().At(0, 4), Teal);
    EXPECT_TRUE(sim::ConsoleText().starts_with(u"\n\n\nline 0\nline 1\nline 2\nline 3\nline 4\n\n"));
  }
}

TEST_F(PostMessages, ThoseThatDoNotFitBelowTheLogoAreTheOldest) {
  PrintNumberedLines(20);
  SetPostMessageArea(37);
  MarkAllTextRowsDirty();
  FlushTextScreen();
  // The grid has 40 rows, so an area from row 37 has room for 3 of the 20 lines, and the newest
  // win.
  EXPECT_EQ(sim::ConsoleText(), Text(37, u'\n') + u"line 17\nline 18\nline 19\n");
}

TEST_F(PostMessages, ALogoTallerThanTheGridLeavesTheLastRow) {
  PrintNumberedLines(2);
  SetPostMessageArea(500);
  // The start is held at row 39, the last one, which leaves room for one line.
  EXPECT_EQ(sim::ConsoleText(), Text(39, u'\n') + u"line 1\n");
}

TEST_F(PostMessages, TheAreaScrollsAtItsLastRow) {
  SetPostMessageArea(2);
  PrintNumberedLines(25);
  EXPECT_EQ(sim::ConsoleRow(1), u"");
  EXPECT_EQ(sim::ConsoleRow(2), u"line 2");
  EXPECT_EQ(sim::ConsoleRow(24), u"line 24");
  EXPECT_EQ(sim::ConsoleRow(25), u"");
}

TEST_F(PostMessages, AMessageWithMoreLinesThanTheGridShowsItsEnd) {
  SetTextGrid(BasicTextGrid);
  SetPostMessageArea(0);
  PrintPostMessage(Text(100, u'\n') + u"before\nlast", PostLine::Finish);
  EXPECT_EQ(sim::ConsoleRow(22), u"before");
  EXPECT_EQ(sim::ConsoleRow(23), u"last");
  // Finish ends the last line as well, so the cursor waits in the row below it.
  EXPECT_EQ(gPostCursorRow, 24u);
}

TEST_F(PostMessages, LinesBreakAtLineEndsAndAtTheEdge) {
  SetPostMessageArea(0);
  // A lone return goes back to the start of the row, so "ab" overwrites half of "xxxx", while a
  // return with a line feed is one break. The wide character needs 2 columns and finds 1 left
  // after 79, so it moves down whole.
  PrintPostMessage(u"xxxx\rab\r\ncd\n" + Text(79, u'-') + u"日", PostLine::Finish);
  // A row filled exactly to its 80 columns must not add an empty one.
  PrintPostMessage(Text(80, u'='), PostLine::Finish);
  gPostCursorColumn = 120;
  gPostMessageAttribute = WhiteOnBlack;
  // Text that starts at column 120 runs on to column 128: 120 + 1 + 2 + 5. The last piece is
  // therefore split after "45678", and "90" leaves the cursor at column 2 of row 6.
  for (const StringView piece : {u"1", u"日", u"4567890"}) PrintPostMessage(piece, PostLine::Continue);

  const Text expected =
      u"abxx\ncd\n" + Text(79, u'-') + u"\n日\n" + Text(80, u'=') + u"\n" + Text(120, u' ') + u"1日45678\n90\n";
  EXPECT_EQ(sim::ConsoleText().substr(0, expected.size()), expected);
  EXPECT_EQ(sim::ConsoleCell(0, 6).Attribute, WhiteOnBlack);
  EXPECT_EQ(std::pair(gPostCursorColumn, gPostCursorRow), std::pair(2uz, 6uz));
}

}  // namespace
}  // namespace tavrel
