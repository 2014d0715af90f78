// How frames are put together. Whole files are compared with Pillow in test_generated_files.py.
#include "display/images/gif.h"

#include "tests/display/images/gif_builder.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::ElementsAreArray;
using GifTest = PoolTest;

constexpr Rect Whole{0, 0, 2, 2};
// Above the codes the table holds when the tests send it, so the decoder meets it as damage and
// not as a pixel.
constexpr int UndefinedCode = 20;

GifBuilder Square() { return GifBuilder{Whole.Extent()}; }
std::vector<Pixel> PixelsOf(const Bitmap& picture) { return {picture.Pixels.begin(), picture.Pixels.end()}; }

// All cases end as one picture, because frames with no delay between them are laid over each
// other. In "clipped", the 2 x 2 frame at (1, 1) keeps just its first pixel, at index 1 * 2 + 1 =
// 3, and the frame at x = 2 lies wholly outside. In the transparency case index 1 leaves the 5s
// standing for one frame, and the last frame then paints a 1 over the first of them.
TEST_F(GifTest, StillPictures) {
  const struct {
    const char* Name;
    Bytes File;
    std::vector<Pixel> Pixels;
  } cases[] = {
      {"one frame with a delay", Square().Control(50).Frame(Whole, {1, 2, 3, 4}).End(), {1, 2, 3, 4}},
      {"frames without delays", Square().Frame({0, 0, 2, 1}, {1, 2}).Frame({1, 0, 1, 2}, {3, 4}).End(), {1, 3, 0, 4}},
      {"clipped", Square().Frame({1, 1, 2, 2}, {1, 2, 3, 4}).Frame({2, 0, 1, 1}, {5}).End(), {0, 0, 0, 1}},
      {"too many pixels", Square().Frame({0, 0, 2, 1}, {1, 2, 3, 4}).End(), {1, 2, 0, 0}},
      {"early end code", Square().Frame({0, 0, 2, 0xFFFF}, {1, 2, 3}).End(), {1, 2, 3, 0}},
      {"transparency holds for one frame",
       Square().Frame(Whole, {5, 5, 5, 5}).Control(0, 1).Frame(Whole, {1, 1, 2, 2}).Frame({0, 0, 1, 1}, {1}).End(),
       {1, 5, 2, 2}},
      {"a local palette holds for one frame",
       Square().Frame({0, 0, 2, 1}, {1, 2}, {.LocalPalette = true}).Frame({0, 1, 2, 1}, {1, 2}).End(),
       {0x101, 0x102, 1, 2}},
      {"interlaced",
       GifBuilder{{1, 10}}.Frame({0, 1, 1, 9}, {1, 9, 5, 3, 7, 2, 4, 6, 8}, {.Interlaced = true}).End(),
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"codes of 10 bits", Square().Frame(Whole, {1, 2, 3, 255}, {.MinimumCodeSize = 9}).End(), {1, 2, 3, 0}},
      {"damaged second frame",
       Square().Control(10).Frame(Whole, {1, 2, 3, 4}).Control(10).Frame(Whole, {5, UndefinedCode}).End(),
       {1, 2, 3, 4}},
  };
  for (const auto& [name, file, pixels] : cases) {
    SCOPED_TRACE(name);
    const DecodedImage image = Must(DecodeGif(file));
    EXPECT_THAT(PixelsOf(image.Picture), ElementsAreArray(pixels));
    // Two delays do not make an animation if the second frame is damaged: neither its leading 5
    // nor a stream may come out.
    EXPECT_EQ(image.Animation, nullptr);
  }
}

TEST_F(GifTest, DamageInTheFirstFrameIsRefused) {
  // Code sizes 1 and 10 lie outside the accepted range. Size 9 lies inside it, but a pixel of 256
  // does not fit a palette of 256 entries, while 255 passes in StillPictures. The raw 0x99 stands
  // where a block has to begin.
  for (const Bytes& file : {
           Square().Frame(Whole, {0, 1, 0, 1}, {.MinimumCodeSize = 1}).End(),
           Square().Frame(Whole, {0, 1, 0, 1}, {.MinimumCodeSize = 10}).End(),
           Square().Frame(Whole, {0, 1, 0, 256}, {.MinimumCodeSize = 9}).End(),
           Square().Frame(Whole, {0, UndefinedCode}).End(),
           Square().Raw({0x99}).Frame(Whole, {0, 1, 0, 1}).End(),
       }) {
    EXPECT_EQ(DecodeGif(file).Error(), Status::Unsupported);
  }
}

TEST_F(GifTest, AStepCoversAllFramesUpToTheNextDelay) {
  GifBuilder gif{{4, 1}};
  gif.Control(20).Frame({0, 0, 4, 1}, {1, 1, 1, 1}).Control(3).Frame({0, 0, 1, 1}, {2});
  gif.Frame({1, 0, 1, 1}, {3}).Control(65535).Frame({2, 0, 1, 1}, {4});
  auto [picture, stream] = Must(DecodeGif(gif.End()));
  ASSERT_NE(stream, nullptr);
  EXPECT_THAT(PixelsOf(picture), ElementsAre(2, 1, 1, 1));
  EXPECT_EQ(stream->Delay(), 100ms);

  // Advance draws into the caller's picture and returns what changed: the union of the frames at x
  // = 1 and x = 2, neither of which has a delay between them.
  EXPECT_EQ(Must(stream->Advance(picture)), (Rect{1, 0, 2, 1}));
  EXPECT_THAT(PixelsOf(picture), ElementsAre(2, 3, 4, 1));
  EXPECT_EQ(stream->Delay(), 655'350ms);

  // An empty rectangle together with a delay of zero marks the end of the animation.
  EXPECT_TRUE(Must(stream->Advance(picture)).IsEmpty());
  EXPECT_EQ(stream->Delay(), 0ms);
}

}  // namespace
}  // namespace tavrel
