#include "display/drawing/blur.h"

#include "display/drawing/pixel_quad.h"

namespace tavrel {
namespace {

constexpr int MaxKernelPixels = 128;

// Divides sums of `count` channel values by multiplying, which is exact from 2 up to MaxKernelPixels.
class Divider {
 public:
  explicit Divider(unsigned count)
      : shift_(std::bit_width(count - 1) - 1), factor_(((0x10000u << shift_) + count - 1) / count) {}

  ChannelLanes operator()(ChannelLanes sums) const {
    using WideLanes [[gnu::vector_size(32)]] = uint32_t;
    return __builtin_convertvector(__builtin_convertvector(sums, WideLanes) * factor_ >> 16, ChannelLanes) >> shift_;
  }

 private:
  uint16_t shift_;
  uint16_t factor_;
};

// A window that moves along a row of column sums. Each step gives the totals of its next four places.
class AnyColumns {
 public:
  AnyColumns(const uint32_t* columns, size_t width) : columns_{columns}, width_{width} {}

  ChannelLanes Next() {
    PixelQuad totals{};
    for (size_t column = 0; column < width_; ++column) totals += LoadQuad(columns_ + column);
    columns_ += QuadSize;
    return ChannelLanes(totals);
  }

 private:
  const uint32_t* columns_;
  size_t width_;
};

// The same for the blur of whole screens, with two loads a step: five columns are two pairs and one more, and each
// pair serves twice. It reads one column beyond the last window.
class FiveColumns {
 public:
  static constexpr int Width = 5;

  FiveColumns(const uint32_t* columns, size_t) : columns_{columns}, pairs_{Pairs()} {}

  ChannelLanes Next() {
    columns_ += QuadSize;
    const PixelQuad first = std::exchange(pairs_, Pairs());
    const PixelQuad second = __builtin_shufflevector(first, pairs_, 2, 3, 4, 5);
    return ChannelLanes(first + second + LoadQuad(columns_));
  }

 private:
  PixelQuad Pairs() const { return LoadQuad(columns_) + LoadQuad(columns_ + 1); }

  const uint32_t* columns_;
  PixelQuad pairs_;
};

// For each column, the channel sums of the rows that the kernel now covers, packed as ChannelLanes are.
class ColumnSums {
 public:
  static Result<ColumnSums> Create(int width) {
    ColumnSums sums;
    sums.blueAndRed_ = TRY(List<uint32_t>::WithSize(width));
    sums.green_ = TRY(List<uint32_t>::WithSize(width));
    return sums;
  }

  // Moves the kernel down. Either row is empty where it would lie outside the image.
  void Slide(std::span<const Pixel> entering, std::span<const Pixel> leaving) {
    if (!entering.empty() && !leaving.empty()) return Accumulate<true, true>(entering.data(), leaving.data());
    if (!entering.empty()) Accumulate<true, false>(entering.data(), nullptr);
    if (!leaving.empty()) Accumulate<false, true>(nullptr, leaving.data());
  }

  // `next` is the row that will enter next: it is fetched from memory meanwhile.
  void WriteMeans(std::span<Pixel> row, int kernelWidth, std::span<const Pixel> next) const {
    const int width = static_cast<int>(row.size());
    const int reach = kernelWidth / 2;
    int x = 0;
    for (; x < std::min(reach, width); ++x) SetColor(row[x], Mean(x - reach, kernelWidth));
    if (width > kernelWidth && kernelWidth * rows_ > 1) {
      x = kernelWidth == FiveColumns::Width ? WriteInnerMeans<FiveColumns>(row, kernelWidth, next)
                                            : WriteInnerMeans<AnyColumns>(row, kernelWidth, next);
    }
    for (; x < width; ++x) SetColor(row[x], Mean(x - reach, kernelWidth));
  }

 private:
  template <bool Enters, bool Leaves>
  void Accumulate(const Pixel* __restrict entering, const Pixel* __restrict leaving) {
    constexpr Pixel BlueAndRedBits = Rgb(0xFF, 0, 0xFF);
    uint32_t* blueAndRed = blueAndRed_.data();
    uint32_t* green = green_.data();
    for (size_t x = 0, width = green_.size(); x < width; ++x) {
      const Pixel added = Enters ? entering[x] : 0;
      const Pixel removed = Leaves ? leaving[x] : 0;
      blueAndRed[x] += (added & BlueAndRedBits) - (removed & BlueAndRedBits);
      green[x] += GreenOf(added) - GreenOf(removed);
    }
    rows_ += Enters - Leaves;
  }

  // Of the columns that exist among the `count` from `first` on.
  Pixel Mean(int first, int count) const {
    const int begin = std::max(first, 0);
    const int end = std::min(first + count, static_cast<int>(green_.size()));
    uint32_t blueAndRed = 0;
    uint32_t green = 0;
    for (int x = begin; x < end; ++x) {
      blueAndRed += blueAndRed_[x];
      green += green_[x];
    }
    const int pixels = (end - begin) * rows_;
    if (pixels <= 0) return 0;
    return Rgb((blueAndRed >> 16) / pixels, green / pixels, (blueAndRed & 0xFFFF) / pixels);
  }

  // From the first column at which the kernel lies inside the row, for as long as it does; returns where that ends.
  template <typename Window>
  int WriteInnerMeans(std::span<Pixel> row, size_t kernelWidth, std::span<const Pixel> next) const {
    const Divider divide(kernelWidth * rows_);
    Window blueAndRed{blueAndRed_.data(), kernelWidth};
    Window green{green_.data(), kernelWidth};
    size_t x = kernelWidth / 2;
    for (size_t quads = (row.size() - kernelWidth) / QuadSize; quads != 0; --quads, x += QuadSize) {
      const PixelQuad means = JoinChannels(divide(blueAndRed.Next()), divide(green.Next()));
      StoreQuad(&row[x], means | (LoadQuad(&row[x]) & AlphaBits));
      __builtin_prefetch(&next[x]);
    }
    return static_cast<int>(x);
  }

  List<uint32_t> blueAndRed_;
  List<uint32_t> green_;
  int rows_ = 0;
};

bool IsDrawn(Pixel pixel) { return !IsTransparentKey(pixel) && AlphaOf(pixel) != 0; }

Pixel SmoothedColor(PixelView image, Point center) {
  constexpr int UndrawnDivisor = 5;
  const Rect neighbours{center.X - 1, center.Y - 1, 3, 3};
  int red = 0, green = 0, blue = 0, count = 0;
  image.ClippedTo(neighbours).ForEachRow([&](std::span<const Pixel> row) {
    for (const Pixel pixel : row) {
      const int divisor = IsDrawn(pixel) ? 1 : UndrawnDivisor;
      red += RedOf(pixel) / divisor;
      green += GreenOf(pixel) / divisor;
      blue += BlueOf(pixel) / divisor;
      ++count;
    }
  });
  return Rgb(red / count, green / count, blue / count);
}

}  // namespace

Status BlurImage(Canvas canvas, Size kernel) {
  if (kernel.Width < 1 || kernel.Height < 1 || kernel.Width > MaxKernelPixels / kernel.Height) {
    return Status::InvalidParameter;
  }
  const Canvas image = canvas.Part(canvas.Clip());
  const int above = kernel.Height / 2;
  const int below = kernel.Height - 1 - above;
  ColumnSums sums = TRY(ColumnSums::Create(image.Width()));
  // Rows leave the sums after they were overwritten, so the last few are kept as they were.
  Bitmap originals = TRY(AllocBitmap({image.Width(), above + 1}));

  for (int y = 0; y < std::min(below, image.Height()); ++y) sums.Slide(image.Row(y), {});
  for (int y = 0; y < image.Height(); ++y) {
    const std::span<Pixel> original = originals.Row(y % originals.Height);
    sums.Slide(image.Row(y + below), y > above ? original : std::span<Pixel>{});
    std::ranges::copy(image.Row(y), original.begin());
    sums.WriteMeans(image.Row(y), kernel.Width, image.Row(std::min(y + below + 1, image.Height() - 1)));
  }
  return Status::Success;
}

Status SmoothImageEdges(Canvas canvas) {
  const Canvas image = canvas.Part(canvas.Clip());
  const Bitmap original = TRY(CopyOf(image));
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      Pixel& pixel = *image.At({x, y});
      if (IsDrawn(pixel)) SetColor(pixel, SmoothedColor(original, {x, y}));
    }
  }
  return Status::Success;
}

}  // namespace tavrel
