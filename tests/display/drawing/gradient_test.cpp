#include "display/drawing/gradient.h"

#include "display/drawing/boxes.h"
#include "tests/display/drawing/pictures.h"

namespace tavrel {
namespace {

using GradientTest = PoolTest;

TEST_F(GradientTest, ChannelsStepTheSameWayInBothDirections) {
  const struct {
    Pixel Start, End;
    GradientRange Range;
    std::vector<Pixel> Values;
  } cases[] = {
      {0, 10, {}, {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 10, 10, 10, 10}},
      {0, 20, {}, {0,  1,  2,  2,  3,  4,  5,  5,  6,  7,  8,  8,  9,  10, 11,
                   11, 11, 12, 13, 13, 14, 15, 16, 16, 17, 18, 19, 19, 20, 20}},
      {200, 10, {}, {200, 193, 186, 179, 172, 165, 158, 151, 144, 137, 130, 123, 117, 111, 105,
                     99,  93,  87,  81,  75,  69,  63,  57,  51,  45,  39,  33,  27,  21,  15}},
      {0, 10, {5, 14}, {0, 0, 0, 0, 0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}},
      {0, 3, {3, 1}, {0, 1, 2, 3}},
      {7, 7, {}, {7, 7, 7}},
  };
  for (const auto& [start, end, range, values] : cases) {
    const Gradient gradient{start, end, range, Ink};
    const int length = static_cast<int>(values.size());
    Bitmap wide = Must(AllocTransparentBuffer({length, 3}));
    FillGradientHorizontal(wide, wide.Bounds(), gradient);
    EXPECT_EQ(PixelsOf(PixelView{wide}.Part({0, 0, length, 1})), values);
    EXPECT_EQ(PixelsOf(PixelView{wide}.Part({0, 2, length, 1})), values);

    Bitmap tall = Must(AllocTransparentBuffer({1, length}));
    FillGradientVertical(tall, tall.Bounds(), gradient);
    EXPECT_EQ(PixelsOf(tall), values);
  }
}

TEST_F(GradientTest, OnlyAVerticalOneFollowsARoundedOutline) {
  const auto box = [](BoxStyle direction) {
    const BoxLook look{
        .Style = {BoxStyle::Rounded, direction}, .Outline = Ink, .Fill = Paint, .GradientEnd = Paint, .Radius = 3};
    Bitmap picture = Must(AllocFilledBitmap({7, 6}, SecondInk));
    RenderStyledBox(picture, {1, 0, 6, 6}, look);
    EXPECT_EQ(picture.Pixels[0], 0xFEFEFEFEu);
    return ArtOf(picture);
  };
  EXPECT_EQ(box(BoxStyle::VerticalGradient), (Art{"...##..", "..#oo#.", ".#oooo#", ".#oooo#", "..#oo#.", "...##.."}));
  EXPECT_EQ(box(BoxStyle::HorizontalGradient), (Art{"...##..", "..oooo.", ".#oooo#", ".#oooo#", "..oooo.", "...##.."}));
}

TEST_F(GradientTest, ATwoToneBoxHasOneForEachHalf) {
  Bitmap picture = Must(AllocBitmap({5, 9}));
  DrawTwoToneBox(picture, {Ink, SecondInk, 10, 13, 24, 20});
  EXPECT_THAT(PixelsOf(PixelView{picture}.Part({2, 0, 1, 9})),
              testing::ElementsAre(Ink, SecondInk, 12, 13, 24, 23, 22, SecondInk, Ink));
}

}  // namespace
}  // namespace tavrel
