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

// For each column, the channel sums of the rows that the kernel now covers, packed as ChannelLanes are.
class ColumnSums {
 public:
  static Result<ColumnSums> Create(int width) {
    ColumnSums sums;
    sums.blueAndRed_ = TRY(List<uint32_t>::WithSize(width));
    sums.green_ = TRY(List<uint32_t>::WithSize(width));
    return sums;
  }

  void Add(std::span<const Pixel> row) { Accumulate<1>(row); }
  void Subtract(std::span<const Pixel> row) { Accumulate<-1>(row); }

  void WriteMeans(std::span<Pixel> row, int kernelWidth) const {
    const int width = static_cast<int>(row.size());
    const int reach = kernelWidth / 2;
    int x = 0;
    for (; x < std::min(reach, width); ++x) SetColor(row[x], Mean(x - reach, kernelWidth));
    if (kernelWidth * rows_ > 1) {
      const Divider divide(kernelWidth * rows_);
      for (; x - reach + kernelWidth + int{QuadSize} - 1 <= width; x += QuadSize) {
        const PixelQuad means = FourMeans(x - reach, kernelWidth, divide);
        StoreQuad(&row[x], means | (LoadQuad(&row[x]) & AlphaBits));
      }
    }
    for (; x < width; ++x) SetColor(row[x], Mean(x - reach, kernelWidth));
  }

 private:
  template <int Sign>
  void Accumulate(std::span<const Pixel> row) {
    uint32_t* blueAndRed = blueAndRed_.data();
    uint32_t* green = green_.data();
    for (const Pixel pixel : row) {
      *blueAndRed++ += Sign * (pixel & Rgb(0xFF, 0, 0xFF));
      *green++ += Sign * GreenOf(pixel);
    }
    rows_ += Sign;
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
    return Rgb((blueAndRed >> 16) / pixels, green / pixels, (blueAndRed & 0xFFFF) / pixels);
  }

  PixelQuad FourMeans(int first, int count, const Divider& divide) const {
    PixelQuad blueAndRed{};
    PixelQuad green{};
#pragma clang loop unroll(disable)
    for (int x = first; x < first + count; ++x) {
      blueAndRed += LoadQuad(blueAndRed_.data() + x);
      green += LoadQuad(green_.data() + x);
    }
    return JoinChannels(divide(ChannelLanes(blueAndRed)), divide(ChannelLanes(green)));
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

  for (int y = 0; y < std::min(below, image.Height()); ++y) sums.Add(image.Row(y));
  for (int y = 0; y < image.Height(); ++y) {
    const std::span<Pixel> original = originals.Row(y % originals.Height);
    if (y > above) sums.Subtract(original);
    if (y + below < image.Height()) sums.Add(image.Row(y + below));
    std::ranges::copy(image.Row(y), original.begin());
    sums.WriteMeans(image.Row(y), kernel.Width);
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
