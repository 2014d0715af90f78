#include "display/fonts/draw_text.h"
#include "display/fonts/glyphs.h"
#include "display/fonts/input_box.h"
#include "display/fonts/segments.h"
#include "display/graphics/bmp_writer.h"
#include "tests/display/drawing/pictures.h"
#include "tests/display/screen_test.h"

namespace tavrel {
namespace {

using enum TextFlag;
using testing::ElementsAre;

constexpr FontSize Font{26, 26};
constexpr Guid InputBoxFile = "00000001-0000-0000-0000-000000000000"_guid;

int WidthOf(StringView text) { return GetStringPixelWidth(text, Font); }

class TextTest : public ScreenTest {
 protected:
  TextTest() {
    AddFontPack();
    sim::AddVolumeFile(InputBoxFile, Must(EncodeBmp(Must(AllocFilledBitmap({200, 40}, Ink)))));
    const DisplayTheme theme{
        .BaseFont = Font, .RowHeight = 39, .ColumnDivisor = 7, .InputBox = {InputBoxFile, 16, 2, 6}};
    Must(InitGraphicsUi({theme, theme}));
  }

  static constexpr Rect Watched{0, 0, 500, 300};

  // Redraws, and returns the smallest rectangle around the pixels of that colour.
  static Rect AreaOf(Pixel color) {
    RedrawScreen();
    Rect area;
    for (int y = 0; y < Watched.Height; ++y) {
      for (int x = 0; x < Watched.Width; ++x) {
        if (At(x, y) == color) area = area.Union({x, y, 1, 1});
      }
    }
    return area;
  }
  static void Wipe() { Must(ShowOnce({}, Must(AllocFilledBitmap(Watched.Extent(), Black)))); }

  // The solid pixels of an H whose line begins at `corner`.
  static Rect LetterAt(Point corner) {
    Wipe();
    const ImageRecord letter = Must(RenderStringImage(u"H", Font, White));
    Must(ShowOnce(corner + Point{0, Font.Height - letter.Ascent}, Must(CopyOf(letter)), MixByAlpha));
    const Rect area = AreaOf(White);
    Wipe();
    return area;
  }
};

TEST_F(TextTest, MeasuresAgreeWithEachOther) {
  const StringView text = u"Wi-Fi 設定";
  const auto edges = Must(MeasureStringGlyphs(text, Font));
  ASSERT_EQ(edges.size(), text.size() + 1);
  EXPECT_EQ(edges.back() - edges[6], 2 * Font.Width);
  EXPECT_EQ(WidthOf(text), edges.back());
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(CharsFittingWidth(text, Font, edges[i + 1] - 1), i);
    EXPECT_EQ(CharsFittingWidth(text, Font, edges[i + 1]), i + 1);
    const int middle = (edges[i] + edges[i + 1]) / 2;
    EXPECT_EQ(CharIndexAtX(text, Font, middle), i);
    EXPECT_EQ(CharIndexAtX(text, Font, middle + 1), i + 1);
  }
  EXPECT_EQ(CharIndexAtX(text, Font, -50), 0u);
  EXPECT_EQ(CharIndexAtX(text, Font, 5000), text.size());
  EXPECT_EQ(WidthOf(u"\xFFF1\r\n"), 0);
}

TEST_F(TextTest, WrapsAtSpacesOrElseOneCharacterEarly) {
  const struct {
    StringView Text, WidthOfThis;
    std::vector<StringView> Lines;
  } cases[] = {
      {u"", u"11", {}},
      {u"11 22 33 44", u"11 22 3", {u"11 22", u"33 44"}},
      {u"11 22 33", u"11 22", {u"11", u"22 33"}},
      {u"1234567", u"1234", {u"123", u"4567"}},
      {u" 12345", u" 123", {u" 12", u"345"}},
      {u"一 二三四五", u"一 二三", {u"一 二", u"三四五"}},
      {u"12", u"", {u"1", u"2"}},
      {u"1\r\n\r\n2\n", u"11", {u"1", u"", u"2"}},
  };
  for (const auto& [text, widthOfThis, lines] : cases) {
    const auto wrapped = Must(WrapTextToPixelWidth(text, Font, WidthOf(widthOfThis)));
    EXPECT_EQ(std::vector(wrapped.begin(), wrapped.end()), lines);
  }
  EXPECT_EQ(ExtractTextLines(u"a\nb\nc", 1, 1), u"b\n");
  EXPECT_EQ(ExtractTextLines(u"a\nb\nc", 1, SIZE_MAX), u"b\nc");
  EXPECT_EQ(ExtractTextLines(u"a\nb\nc", 5, 6), u"");
}

TEST_F(TextTest, AnEllipsisTakesThePlaceOfFourCharacters) {
  const struct {
    StringView Text, Room, Shown;
  } cases[] = {
      {u"01234567890123456789", u"0123456789", u"012345..."},
      {u"01", u"0", u"..."},
      {u"01", u"01", u"01"},
      // The blanks that end what is kept go with the cut.
      {u"01   5678901", u"01   5678", u"01..."},
      {u"USB: Laufwerk 0123456789", u"USB: Laufwerk 0123", u"USB: Laufwerk..."},
      {u"    56789", u"    5", u"..."},
  };
  for (const auto& [text, room, shown] : cases) {
    EXPECT_EQ(Must(CutWithEllipsis(text, Font, WidthOf(room))), shown) << Narrow(text).ValueOr({}).CString();
  }
}

TEST_F(TextTest, AnImageHoldsCoverageAndAnyGlyphFits) {
  EXPECT_EQ(Must(RenderStringImage(u"", Font, Ink)).Extent(), Size{});
  // A negative bearing, a glyph taller than the font, and one that is wider than the last one's end.
  const ImageRecord plain = Must(RenderStringImage(u"jÅ|W ", Font, Ink));
  const ImageRecord tinted = Must(RenderTintedString(u"jÅ|W ", Font, Paint, Ink));
  EXPECT_GT(plain.Height, plain.Ascent);
  EXPECT_THAT(PixelsOf(plain), testing::Contains(WithAlpha(Ink, Opaque)));
  ASSERT_EQ(tinted.Extent(), plain.Extent());
  for (size_t i = 0; i < plain.Pixels.size(); ++i) {
    const uint8_t coverage = AlphaOf(plain.Pixels[i]);
    ASSERT_EQ(plain.Pixels[i], WithAlpha(Ink, coverage));
    ASSERT_EQ(tinted.Pixels[i], WithAlpha(AlphaBlendPixel(Ink, Paint, coverage), coverage));
  }
}

TEST_F(TextTest, GlyphsSurviveAFullCacheAndAnOverflowOfTheRasteriser) {
  const Bytes before = ToBytes(GetGlyph(u'g', Font).Coverage);
  for (char16_t character = 0x4E00; character < 0x6000; ++character) GetGlyph(character, {8, 8});
  EXPECT_EQ(ToBytes(GetGlyph(u'g', Font).Coverage), before);
  EXPECT_GT(GetGlyph(u'鬱', {400, 400}).Box.Width, 300);
  EXPECT_EQ(ToBytes(GetGlyph(0xFFFD, Font).Coverage), ToBytes(GetGlyph(0x0E01, Font).Coverage));
}

TEST_F(TextTest, FlagsPlaceTheLinesInTheirBox) {
  constexpr Rect Box{20, 10, 100, 72};
  const int freeWidth = Box.Width - Must(RenderStringImage(u"H", Font, White)).Width;
  const struct {
    Flags<TextFlag> Layout;
    StringView Text;
    Point Offset;
  } cases[] = {
      {{}, u"H", {0, 20}},
      {{Top, Indent}, u"H", {2, 0}},
      {{Bottom, Right}, u"H", {freeWidth, 40}},
      {{Center, Right}, u"H", {freeWidth / 2, 20}},
      {Wrap, u"\nH", {0, 36}},
      {Wrap, u"H\n\nH\nH", {0, 0}},
  };
  for (const auto& [layout, text, offset] : cases) {
    const Rect expected = LetterAt(Box.Origin() + offset);
    Must(DrawTextAt(Box, text, {Font, layout}));
    EXPECT_EQ(AreaOf(White), expected) << std::hex << layout.Raw();
  }
}

TEST_F(TextTest, ABoxOfItsOwnGrowsAndAGivenOneDoesNot) {
  const int width = Must(RenderStringImage(u"11 22", Font, White)).Width;
  EXPECT_EQ(Must(RenderTextBox(Size{}, u"11 22", {Font})).Extent(), (Size{width, 32}));
  EXPECT_EQ(Must(RenderTextBox(Size{45, 0}, u"11 22", {Font, Wrap})).Extent(), (Size{45, 64}));

  Bitmap given = Must(AllocFilledBitmap({10, 32}, WithAlpha(Ink, 7)));
  Must(RenderTextBox(given, u"HHH", {Font, Blend}));
  EXPECT_THAT(PixelsOf(given), testing::Contains(WithAlpha(White, 7)));
  EXPECT_THAT(PixelsOf(given), testing::Each(testing::ResultOf(AlphaOf, 7)));

  const Bitmap rounded = Must(RenderTextBox(Size{40, 32}, u"H", {Font, {RoundedTopBackground, Center}, White, Ink, 2}));
  EXPECT_EQ(ArtOf(PixelView{rounded}.Part({0, 0, 3, 2})), (Art{".##", "###"}));

  // On the screen, the corners outside the shape show what lies beneath.
  Wipe();
  Must(DrawTextAt({20, 10, 40, 32}, u"H", {Font, {RoundedBackground, Center}, White, Ink, 4}));
  EXPECT_EQ(AreaOf(Ink), (Rect{20, 10, 40, 32}));
  EXPECT_EQ(At(20, 10), Black);
  EXPECT_EQ(At(59, 41), Black);
}

TEST_F(TextTest, EscapesSplitALineIntoSegments) {
  const StringView line = u"\xFFF0\x1B[1;31;40mred  \x1B{p10#\x1B[0;34;40mblue\x1B{s#more\x1B[mplain";
  const auto segments = Must(SplitTextByAttributes(line, Ink));
  const auto is = [](StringView text, Pixel color, std::optional<uint32_t> column = {}) {
    return testing::FieldsAre(text, color, column);
  };
  EXPECT_THAT(std::vector(segments.begin(), segments.end()),
              ElementsAre(is(u"red  ", 0xFF1010), is(u"blue", 0x98, 10), is(u"more", 0x98), is(u"plain", Ink)));
  EXPECT_EQ(Must(JoinWrappedLines(line)), u"red  bluemoreplain");
  EXPECT_EQ(Must(GetFirstWrappedLine(line)), u"red");
  EXPECT_EQ(Must(GetFirstWrappedLine(u"one piece   ")), u"one piece");
  EXPECT_EQ(Must(GetFirstWrappedLine(u"  ")), u"");
}

TEST_F(TextTest, SegmentsFollowEachOtherOrTakeTheirColumn) {
  const Rect following = LetterAt({10 + WidthOf(u"ab"), 3});
  const Rect placed = LetterAt({37, 3 + 32});
  Must(DrawFormattedText({10, 0, 400, 0}, u"ab\x1B[1;31;40mH\n\x1B{p10#\x1B[1;32;40mH", {Font}));
  EXPECT_EQ(AreaOf(0xFF1010), following);
  EXPECT_EQ(AreaOf(0x10FF10), placed);

  Must(DrawTextWithState({10, 100, 200, 39}, u"a\x1B{p27#b", Font, TextState::Normal));
  EXPECT_EQ(AreaOf(0x3C3C3C).Right(), 212);

  // A segment that is cut short is followed from the end of its "...".
  const Rect afterCut = LetterAt({10 + WidthOf(u"HH..."), 3});
  Must(DrawFormattedText({10, 0, WidthOf(u"HHHHHH"), 0}, u"HHHHHHHHHH\x1B[1;31;40mH", {Font, Ellipsis}));
  EXPECT_EQ(AreaOf(0xFF1010), afterCut);
}

TEST_F(TextTest, StatesAndAttributesGiveTheColours) {
  Must(DrawTextWithState({10, 10, 80, 39}, u"Highlighted and too long", Font, TextState::Highlighted));
  EXPECT_EQ(AreaOf(HighlightBackgroundColor), (Rect{10, 10, 82, 39}));
  EXPECT_FALSE(AreaOf(HighlightTextColor).IsEmpty());

  const Rect letter = LetterAt({10, 60});
  Must(DrawTextWithAttribute({10, 60}, u"H", Font, 0x1F));
  EXPECT_EQ(AreaOf(White), letter);
  EXPECT_EQ(AreaOf(0x000098), (Rect{10, 60, Must(RenderStringImage(u"H", Font, White)).Width, 32}));
  Wipe();
  Must(DrawTextWithAttribute({10, 60}, u"H", Font, 0x77));
  EXPECT_EQ(AreaOf(0x989898), letter);
}

TEST_F(TextTest, AnInputBoxHasItsCaretAndSelection) {
  Must(RenderInputBox({.Area = {10, 10, 200, 40}, .Text = u"abc", .Font = Font, .Editing = true, .Caret = 2}));
  EXPECT_EQ(AreaOf(0x008E99), (Rect{11, 11, 198, 38}));
  EXPECT_EQ(AreaOf(0x070603), (Rect{26 + WidthOf(u"ab"), 18, 1, 24}));

  Must(RenderInputBox({.Area = {10, 100}, .Text = u"H", .Font = Font, .Plain = false, .Caret = 9, .ThemeImage = true}));
  const ImageRecord letter = Must(RenderStringImage(u"H", Font, White));
  EXPECT_EQ(AreaOf(Ink), (Rect{10, 100, 200, 40}));
  EXPECT_EQ(AreaOf(HighlightBackgroundColor), Rect::At({26, 136 - letter.Ascent}, letter.Extent()).Inset(-2));
  EXPECT_EQ(AreaOf(White), (Rect{26 + WidthOf(u"H"), 114, 1, 24}));
}

TEST_F(ScreenTest, ADamagedFontPackGivesNoText) {
  const struct {
    Bytes Pack;
    Status Expected;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0}, Status::Success},
      {{0, 0, 0, 0, 0, 0, 1, 0}, Status::Unsupported},
      {{0, 0, 0, 0, 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0xFF, 0xFF}, Status::Unsupported},
      {{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0xFF, 0xFF}, Status::Unsupported},
  };
  EXPECT_EQ(InitTrueTypeFonts(), Status::Unsupported);
  for (const auto& [pack, expected] : cases) {
    Boot([&] {
      sim::AddVolumeFile(FontPackGuid, pack);
      EXPECT_EQ(InitTrueTypeFonts(), expected);
      EXPECT_EQ(WidthOf(u"text"), 0);
      FreeTrueTypeFonts();
    });
  }
}

}  // namespace
}  // namespace tavrel
