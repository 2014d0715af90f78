#include "display/drawing/mixing.h"

#include "display/drawing/blur.h"
#include "tests/display/drawing/pictures.h"

namespace tavrel {
namespace {

using MixingTest = PoolTest;
using BlurTest = PoolTest;

TEST_F(MixingTest, SinglePixels) {
  EXPECT_EQ(AlphaBlendPixel(0xFF0000, 0x0000FF, 128), 0x80007Fu);
  EXPECT_EQ(BlendEdgePixel(White, Black), 0x808080u);
  EXPECT_EQ(BlendEdgePixel(Black, White), 0x7F7F7Fu);
  EXPECT_TRUE(IsTransparentKey(0xFFFEFEFE));
}

Pixel MixedPlainly(Pixel source, Pixel target, const Mixing& mix) {
  const int layerAlpha = mix.UseLayerAlpha ? mix.Alpha : 255;
  if (mix.PerPixelAlpha) return AlphaBlendPixel(source, target, AlphaOf(source) * layerAlpha / 255);
  if (mix.KeyTransparent && IsTransparentKey(source)) return target;
  return AlphaBlendPixel(source, target, layerAlpha);
}

TEST_F(MixingTest, EveryModeIsExactAtEveryAlphaAndKeepsTheTargetsAlpha) {
  std::mt19937 random;
  for (int mode = 0; mode < 8; ++mode) {
    for (int alpha = 0; alpha < 256; ++alpha) {
      const Mixing mix{(mode & 1) != 0, (mode & 2) != 0, (mode & 4) != 0, static_cast<uint8_t>(alpha)};
      const Size size{40 + alpha % 9, 8};
      const Bitmap source = Noise(size, random);
      Bitmap target = Noise(size, random);
      auto expected = PixelsOf(target);
      for (size_t i = 0; i < expected.size(); ++i) {
        SetColor(expected[i], MixedPlainly(source.Pixels[i], expected[i], mix));
      }
      DrawLayerToBuffer(target, {}, source, mix);
      ASSERT_EQ(PixelsOf(target), expected) << "mode " << mode << ", alpha " << alpha;
    }
  }
}

TEST_F(MixingTest, SmoothEdgesMixOncePerScanThatFindsThem) {
  Bitmap source = Must(AllocTransparentBuffer({5, 5}));
  Clear(Canvas{source}.Part({1, 1, 3, 3}), White);
  Bitmap target = Must(AllocFilledBitmap({5, 5}, Black));
  DrawLayerToBuffer(target, {}, source, {.UseLayerAlpha = true, .Alpha = 0, .SmoothEdges = true});
  EXPECT_THAT(PixelsOf(PixelView{target}.Part({0, 1, 3, 2})),
              testing::ElementsAre(0, 0xBFBFBF, 0x808080, 0, 0x808080, 0));
}

TEST_F(MixingTest, CopiesKeepTheirPlaceWhenTheyHangOverAnEdge) {
  Bitmap source = Must(AllocFilledBitmap({3, 2}, Ink));
  source.Pixels[4] = Paint;
  EXPECT_EQ(ArtOf(Must(CopyRectFromBuffer(source, {-1, 1, 5, 2}))), (Art{".#o#.", "....."}));

  Bitmap target = Must(AllocTransparentBuffer({4, 3}));
  CopyRectToBuffer(target, {-1, -1}, source);
  CopyRectToBuffer(target, {2, 1}, source);
  CopyRectToBuffer(target, {100, -100}, source);
  EXPECT_EQ(ArtOf(target), (Art{"o#..", "..##", "..#o"}));
}

std::vector<Pixel> BlurredPlainly(PixelView image, Size kernel) {
  std::vector<Pixel> result;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const auto around = PixelsOf(image.Part(Rect::At({x - kernel.Width / 2, y - kernel.Height / 2}, kernel)));
      const auto mean = [&](auto channel) {
        size_t sum = 0;
        for (const Pixel pixel : around) sum += channel(pixel);
        return static_cast<int>(sum / around.size());
      };
      result.push_back(WithAlpha(Rgb(mean(RedOf), mean(GreenOf), mean(BlueOf)), AlphaOf(*image.At({x, y}))));
    }
  }
  return result;
}

TEST_F(BlurTest, GivesTheSumsOfAPlainBoxBlur) {
  std::mt19937 random;
  for (const Size kernel : {LightBlur, StrongBlur, {1, 1}, {2, 1}, {1, 4}, {4, 6}, {11, 11}, {16, 8}}) {
    for (const Size size : {Size{1, 1}, {2, 9}, {9, 2}, {37, 23}, {0, 3}}) {
      Bitmap image = Noise(size, random);
      const auto expected = BlurredPlainly(image, kernel);
      Must(BlurImage(image, kernel));
      ASSERT_EQ(PixelsOf(image), expected) << kernel.Width << "x" << kernel.Height << " over " << size.Width;
    }
  }
  EXPECT_EQ(BlurImage({}, {12, 12}), Status::InvalidParameter);
}

TEST_F(BlurTest, ARectangleNeitherReadsNorWritesOutside) {
  Bitmap image = Must(AllocFilledBitmap({6, 3}, Ink));
  Clear(Canvas{image}.Part({3, 1, 3, 2}), Paint);
  Must(BlurScreenRect(image, {3, 1, 10, 10}));
  EXPECT_EQ(ArtOf(image), (Art{"######", "###ooo", "###ooo"}));
}

TEST_F(BlurTest, SmoothingDarkensOnlyTheRimOfWhatIsDrawn) {
  std::array<Pixel, 5> row{0xFFFEFEFE, 0xFF646464, 0x80646464, 0xFF646464, 0x000A0A0A};
  Must(SmoothImageEdges({row.data(), {5, 1}, 5}));
  EXPECT_THAT(row, testing::ElementsAre(0xFFFEFEFE, 0xFF535353, 0x80646464, 0xFF434343, 0x000A0A0A));
}

}  // namespace
}  // namespace tavrel
