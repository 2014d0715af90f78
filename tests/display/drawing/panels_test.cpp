#include "display/drawing/panels.h"

#include "display/drawing/popup_shadow.h"
#include "tests/display/drawing/pictures.h"

namespace tavrel {
namespace {

using PanelsTest = PoolTest;
using testing::ElementsAre;

// The alphas with which black was mixed into a white picture.
std::vector<int> Darkness(PixelView picture, const Rect& area) {
  std::vector<int> alphas;
  for (const Pixel pixel : PixelsOf(picture.Part(area))) alphas.push_back(255 - BlueOf(pixel));
  return alphas;
}

TEST_F(PanelsTest, APopupsShadowHasItsBandsAndFadesRoundTheBottomLeft) {
  Bitmap layer = Must(AllocFilledBitmap({63, 53}, White));
  DrawPopupOutline(layer);
  DrawSoftShadow(layer);
  const Rect body{9, 9, 40, 30};

  const std::vector<int> far{0, 255, 180, 150, 150, 150, 120, 90, 60, 50, 30, 20, 0};
  EXPECT_EQ(Darkness(layer, {body.Right() - 2, 25, 13, 1}), far);
  EXPECT_EQ(Darkness(layer, {30, body.Bottom() - 2, 1, 13}), far);
  EXPECT_THAT(Darkness(layer, {30, 1, 1, 10}), ElementsAre(0, 20, 30, 50, 60, 90, 120, 150, 255, 0));
  EXPECT_THAT(Darkness(layer, Rect::At(body.Origin(), {3, 3})), ElementsAre(150, 150, 255, 180, 255, 255, 255, 255, 0));
  // clang-format off
  EXPECT_EQ(Darkness(layer, {body.X - 8, body.Bottom() - 4, 8, 14}), (std::vector{
      0, 30, 50, 60,  90, 120, 150, 180,
      0, 30, 50, 60,  90, 120, 150, 180,
      0, 30, 50, 60,  90, 120, 150, 180,
      0, 30, 50, 60,  90, 120, 150, 150,
      0, 30, 50, 60,  90, 130, 130, 150,
      0, 30, 50, 60, 110, 110, 140, 140,
      0, 30, 50, 80,  80, 130, 130, 150,
      0, 30, 64, 64, 100, 100, 150, 150,
      0, 40, 40, 77,  77, 120, 120, 120,
      0,  0, 50, 50,  90,  90,  90,  90,
      0,  0,  0, 60,  60,  60,  60,  60,
      0,  0,  0,  0,  50,  50,  50,  50,
      0,  0,  0,  0,   0,  30,  30,  30,
      0,  0,  0,  0,   0,   0,  20,  20}));
  // clang-format on
}

TEST_F(PanelsTest, TheCloseButtonHasAShadowOrAGlow) {
  const auto button = [](Flags<PanelStyle> style) {
    Bitmap picture = Must(AllocFilledBitmap({37, 34}, White));
    Must(DrawCloseButtonImage(picture, {style, Ink, Black, Black, Black, 2}));
    return picture;
  };
  const Bitmap normal = button(PanelStyle::Shadow);
  EXPECT_THAT(Darkness(normal, {2, 16, 6, 1}), ElementsAre(0, 255, 120, 30, 15, 0));
  EXPECT_THAT(Darkness(normal, {32, 16, 5, 1}), ElementsAre(0, 255, 120, 30, 15));
  for (const Point end : {Point{8, 8}, {28, 25}, {28, 8}, {8, 25}}) EXPECT_EQ(*PixelView{normal}.At(end), Ink);

  const Bitmap glowing = button({PanelStyle::Glow, PanelStyle::Shadow, PanelStyle::CutCorners});
  EXPECT_THAT(Darkness(glowing, {25, 16, 10, 1}), ElementsAre(0, 5, 10, 20, 30, 40, 60, 80, 255, 0));
  EXPECT_EQ(*PixelView{glowing}.At({3, 3}), White);
  EXPECT_EQ(*PixelView{glowing}.At({5, 5}), Ink);
}

TEST_F(PanelsTest, AGlowPanelsRingsLieInsideAndItsShadowOutside) {
  const std::array<uint8_t, 2> bevel{100, 50};
  const std::array<uint8_t, 4> shadow{40, 30, 20, 10};
  const std::array<uint8_t, 3> glow{1, 1, 7};
  const GlowPanelLook look{
      {PanelStyle::Shadow, PanelStyle::Glow}, bevel, shadow, glow, Black, Black, Paint, Black, Black};
  Bitmap picture = Must(AllocFilledBitmap({40, 30}, White));
  Must(DrawGlowPanel(picture, look));
  EXPECT_THAT(Darkness(picture, {3, 15, 6, 1}), ElementsAre(0, 255, 101, 51, 7, 0));
  EXPECT_THAT(Darkness(picture, {32, 15, 8, 1}), ElementsAre(7, 1, 101, 255, 40, 30, 20, 10));
  EXPECT_THAT(Darkness(picture, {35, 27, 5, 1}), ElementsAre(30, 20, 20, 10, 0));

  EXPECT_EQ(DrawGlowPanel(Canvas{picture}.Part({0, 0, 40, 11}), look), Status::OutOfResources);
}

}  // namespace
}  // namespace tavrel
