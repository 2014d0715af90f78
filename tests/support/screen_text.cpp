/*
 * Finds text by rendering it at one font size after another and sliding each image over the
 * display's pixels. A place matches when its brightness follows the glyphs' coverage between a
 * ground and an ink level, both read from the screen itself, so colours need not be known. A
 * separate check compares the display with the driver's own drawing, pixel by pixel.
 */
#include "tests/support/screen_text.h"

#include <cstdlib>

#include "display/fonts/text_images.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

constexpr int SmallestFont = 10;
constexpr int LargestFont = 40;
// Below this difference in brightness, ink and ground count as the same, so a plain area matches
// no text.
constexpr int LeastContrast = 30;

// Trying every size at every place is too slow under the sanitizers.
#define UNCHECKED __attribute__((no_sanitize("address", "undefined")))

// One pixel of the rendered text, with its offset precomputed for the screen's row length, so that
// matching needs no coordinates.
struct Sample {
  int Offset;  // In the screen's pixels, from the text's corner.
  int Coverage;
};

// The strongest pixel comes first and an empty one second: they give the ink's and the ground's brightness.
std::vector<Sample> SamplesOf(const ImageRecord& text, int screenWidth) {
  std::vector<Sample> samples;
  for (int y = 0; y < text.Height; ++y) {
    for (int x = 0; x < text.Width; ++x) samples.push_back({y * screenWidth + x, int(text.Row(y)[x] >> 24)});
  }
  // Matches reads the first two samples unconditionally, so fewer than two are of no use.
  if (samples.size() < 2) return {};
  std::iter_swap(samples.begin(), std::ranges::max_element(samples, {}, &Sample::Coverage));
  std::iter_swap(samples.begin() + 1,
                 std::ranges::min_element(samples.begin() + 1, samples.end(), {}, &Sample::Coverage));
  return samples;
}

// Green counts twice: pure green gives 2 * 255 / 4 = 127, pure red 63.
UNCHECKED int Brightness(Pixel pixel) { return ((pixel >> 16 & 0xFF) + 2 * (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / 4; }

// Needs two samples or more, and a corner from which the whole text fits on the screen. Contrast
// is negative for dark text on a light ground, and the same sums hold.
UNCHECKED bool Matches(const Pixel* corner, const Sample* samples, size_t count) {
  const int ground = Brightness(corner[samples[1].Offset]);
  const int contrast = Brightness(corner[samples[0].Offset]) - ground;
  if (std::abs(contrast) < LeastContrast) return false;
  for (size_t i = 2; i < count; ++i) {
    // With ground 40, ink 200 and coverage 128 of 255, 120 is expected. The tolerance is a third
    // of the contrast, so 67 to 173 passes.
    const int expected = ground + contrast * samples[i].Coverage / samples[0].Coverage;
    if (3 * std::abs(Brightness(corner[samples[i].Offset]) - expected) > std::abs(contrast)) return false;
  }
  return true;
}

UNCHECKED std::optional<Rect> FindImage(const ImageRecord& text, const Rect& within) {
  const int stride = sim::Screen().Extent.Width;
  const std::vector<Sample> samples = SamplesOf(text, stride);
  // Text without ink, such as a space, has nothing to look for, and its zero coverage would be a
  // divisor in Matches.
  if (samples.empty() || samples[0].Coverage == 0) return {};
  const Pixel* pixels = sim::Screen().Pixels.data();
  const Sample* first = samples.data();
  const size_t count = samples.size();
  const int lastX = within.Right() - text.Width;
  // Going upwards makes the first match the lowest. An image larger than the area leaves the loops
  // without a pass.
  for (int y = within.Bottom() - text.Height; y >= within.Y; --y) {
    for (int x = within.X; x <= lastX; ++x) {
      if (Matches(pixels + y * stride + x, first, count)) return Rect::At({x, y}, text.Extent());
    }
  }
  return {};
}

}  // namespace

std::optional<Rect> FindText(StringView text, const Rect& within) {
  if (!gScreen) return {};
  std::vector<int> sizes;
  for (int size = SmallestFont; size <= LargestFont; ++size) sizes.push_back(size);
  // The likeliest sizes come first, as a miss costs a whole search. With a base height of 20 that
  // is 20, then 19 and 21, and at last 40.
  std::ranges::sort(sizes, {}, [](int size) { return std::abs(size - gScreen->BaseFont().Height); });
  for (const int size : sizes) {
    const auto image = RenderStringImage(text, {size, size}, White);
    if (const auto place = image ? FindImage(*image, within) : std::nullopt) return place;
  }
  return {};
}

bool DisplayShowsWhatWasDrawn() {
  const sim::Picture& display = sim::Screen();
  const PixelView drawn = gScreen->Shown();
  if (display.Extent != drawn.Extent()) return false;
  for (int y = 0; y < drawn.Height(); ++y) {
    for (int x = 0; x < drawn.Width(); ++x) {
      // The drawn pixel's top byte is masked off, so that colour alone is compared.
      if (display.At(x, y) != (*drawn.At({x, y}) & 0xFF'FF'FF)) return false;
    }
  }
  return true;
}

}  // namespace tavrel
