#include "display/drawing/shapes.h"

#include <functional>

#include "display/drawing/boxes.h"
#include "display/drawing/fills.h"
#include "display/drawing/panels.h"
#include "display/drawing/popup_shadow.h"
#include "tests/display/drawing/pictures.h"

namespace tavrel {
namespace {

using ShapesTest = PoolTest;
using enum BoxStyle;

struct Drawing {
  const char* Name;
  std::function<void(Canvas)> Draw;
  Art Expected;
};

auto Box(Flags<BoxStyle> style, int radius) {
  return [=](Canvas c) {
    RenderOutlinedBox(c, {.Style = style, .Outline = Ink, .InnerOutline = SecondInk, .Fill = Paint, .Radius = radius});
  };
}

// clang-format off
const Drawing Drawings[] = {
    {"flat rectangle", [](Canvas c) { DrawRect(c, {1, 0, 3, 1}, Ink); }, {".###.",
                                                                          "....."}},
    {"rounded box", Box({Rounded, InnerOutline, Filled}, 4), {"...######...",
                                                              ".##++++++##.",
                                                              ".#+oooooo+#.",
                                                              "#+oooooooo+#",
                                                              "#+oooooooo+#",
                                                              "#+oooooooo+#",
                                                              "#+oooooooo+#",
                                                              ".#+oooooo+#.",
                                                              ".##++++++##.",
                                                              "...######..."}},
    {"square wins", Box({Square, Rounded, InnerOutline}, 2), {"#####",
                                                              "#+++#",
                                                              "#+.+#",
                                                              "#+++#",
                                                              "#####"}},
    {"round top", Box({RoundedTop, Filled}, 2), {".#####.",
                                                 "#ooooo#",
                                                 "#ooooo#",
                                                 "#######"}},
    {"round bottom, one free row", Box({RoundedBottom, Filled}, 1), {"#####",
                                                                     "#...#",
                                                                     ".###."}},
    {"solid", Box({Solid, Rounded, Filled}, 1), {"###",
                                                 "###"}},
    {"bevels", [](Canvas c) { DrawRoundedRectOutline(c, c.Bounds(), 3, Ink); }, {"...##...",
                                                                                 ".##..##.",
                                                                                 ".#....#.",
                                                                                 "#......#",
                                                                                 ".#....#.",
                                                                                 ".##..##.",
                                                                                 "...##..."}},
    {"steep line", [](Canvas c) { DrawLineBresenham(c, {2, 5}, {0, 0}, Ink); }, {"#..",
                                                                                 "#..",
                                                                                 ".#.",
                                                                                 ".#.",
                                                                                 "..#",
                                                                                 "..#"}},
    {"smooth diagonal", [](Canvas c) { DrawLine(c, {0, 2}, {2, 0}, Ink); }, {"..#",
                                                                             ".#.",
                                                                             "#.."}},
    {"arrow", [](Canvas c) { DrawTriangle(c, {3, 0}, {0, 3}, {6, 3}, Ink);
                             Must(FloodFillFromCenter(c, Paint, Ink)); }, {"...#...",
                                                                           "..#o#..",
                                                                           ".#ooo#.",
                                                                           "#######"}},
    {"cross", [](Canvas c) { DrawCrossMark(c, Ink); }, {".#...#.",
                                                        "###.###",
                                                        ".#####.",
                                                        "..###..",
                                                        ".#####.",
                                                        "###.###",
                                                        ".#...#."}},
    {"grid", [](Canvas c) { EXPECT_EQ(DrawGridLines(c, {0, 0, 6, 3}, {2, 2, Paint}, {}), Status::OutOfResources);
                            Must(DrawGridLines(c, c.Bounds(), {2, 2, Ink}, {3, 1, SecondInk})); }, {"..+...",
                                                                                                    "##+###",
                                                                                                    "..+...",
                                                                                                    "##+###"}},
};
// clang-format on

TEST_F(ShapesTest, LookAsDrawnHereAndLeaveAlphaAlone) {
  for (const auto& [name, draw, expected] : Drawings) {
    const Size size{static_cast<int>(expected[0].size()), static_cast<int>(expected.size())};
    Bitmap picture = Must(AllocFilledBitmap(size, WithAlpha(TransparentKeyColor, 0x55)));
    draw(picture);
    EXPECT_EQ(ArtOf(picture), expected) << name;
    EXPECT_THAT(PixelsOf(picture), testing::Each(testing::ResultOf(AlphaOf, 0x55))) << name;
  }
}

TEST_F(ShapesTest, ASmoothLineSharesItsColourWhetherItIsLightOrDark) {
  Bitmap light = Must(AllocFilledBitmap({5, 2}, Black));
  DrawLine(light, {0, 0}, {4, 1}, 0xFF);
  EXPECT_THAT(PixelsOf(light), testing::ElementsAre(255, 191, 127, 63, 0, 0, 64, 128, 192, 255));
  Bitmap dark = Must(AllocFilledBitmap({2, 5}, 0xFF));
  DrawLine(dark, {0, 4}, {1, 0}, Black);
  EXPECT_THAT(PixelsOf(dark), testing::ElementsAre(255, 0, 191, 64, 127, 128, 63, 192, 0, 255));
}

TEST_F(ShapesTest, ShadingStopsInEachChannelBeforeItOverflows) {
  Bitmap picture = Must(AllocFilledBitmap({1, 3}, Black));
  FillShapeInteriorShaded(picture, picture.Bounds(), 0xF0E000, 0x101003, Ink, ShadeDirection::Up);
  EXPECT_THAT(PixelsOf(picture), testing::ElementsAre(0xF0F006, 0xF0F003, 0xF0E000));
}

TEST_F(ShapesTest, NothingIsDrawnOutsideTheCanvasWhateverTheArguments) {
  std::mt19937 random;
  const auto number = [&] { return static_cast<int>(random() % 70) - 25; };
  const auto point = [&] { return Point{number(), number()}; };
  const auto rect = [&] { return Rect{number(), number(), number(), number()}; };
  const std::array<uint8_t, 3> alphas{90, 60, 30};
  const Rect window{8, 8, 14, 14};

  for (int round = 0; round < 2000; ++round) {
    Bitmap picture = Must(AllocFilledBitmap({30, 30}, Paint));
    const Canvas canvas = Canvas{picture}.Part(window).Part(rect());
    const BoxLook look{
        Flags<BoxStyle>::FromBits(random()), Ink, SecondInk, White, 1, Black, {number(), number()}, number()};
    const auto panelStyle = Flags<PanelStyle>::FromBits(random());
    RenderStyledBox(canvas, rect(), look);
    RenderOutlinedBox(canvas, look);
    DrawTwoToneBox(canvas, {Ink, SecondInk, White, Black, White, Black});
    DrawRoundedRectOutline(canvas, rect(), number(), Ink);
    DrawLine(canvas, point(), point(), Ink);
    DrawCrossMark(canvas, Ink);
    Must(FloodFill4(canvas, point(), White, Ink));
    DrawPopupOutline(canvas);
    DrawSoftShadow(canvas);
    Must(DrawCloseButtonImage(canvas, {panelStyle, Ink, Ink, Ink, Ink, number()}));
    DrawGlowPanel(canvas, {panelStyle, alphas, alphas, alphas, Ink, Ink, White, Ink, Ink});

    Clear(Canvas{picture}.Part(window), Paint);
    ASSERT_EQ(std::ranges::count(picture.Pixels, Paint), 30 * 30) << "round " << round;
  }
}

}  // namespace
}  // namespace tavrel
