#pragma once

#include "display/drawing/color.h"
#include "display/pixels.h"

namespace tavrel {

// A view of pixels that somebody else owns. Whatever draws into one or reads from one stays inside its Clip(), so
// no position or size can do harm. Pass it by value; a Bitmap converts to it.
template <typename P>
class BasicCanvas {
  using Owner = std::conditional_t<std::is_const_v<P>, const Bitmap, Bitmap>;

 public:
  constexpr BasicCanvas() = default;
  // `stride` is the distance between rows, in pixels.
  constexpr BasicCanvas(P* pixels, Size size, int stride)
      : pixels_{pixels}, stride_{stride}, size_{size}, clip_{Rect::At({}, size)} {}
  BasicCanvas(Owner& bitmap) : BasicCanvas{bitmap.Pixels.data(), bitmap.Extent(), bitmap.Width} {}
  template <typename Writable>
    requires std::is_same_v<const Writable, P>
  constexpr BasicCanvas(const BasicCanvas<Writable>& other)
      : pixels_{other.pixels_}, stride_{other.stride_}, size_{other.size_}, clip_{other.clip_} {}

  constexpr int Width() const { return size_.Width; }
  constexpr int Height() const { return size_.Height; }
  constexpr Size Extent() const { return size_; }
  constexpr Rect Bounds() const { return Rect::At({}, size_); }
  // The area that really has pixels.
  constexpr Rect Clip() const { return clip_; }

  // The same coordinates, but nothing outside `area` can be touched.
  constexpr BasicCanvas ClippedTo(const Rect& area) const {
    BasicCanvas view = *this;
    view.clip_ = clip_.Intersection(area);
    view.pixels_ = At(view.clip_.Origin());
    return view;
  }
  // `area` as a canvas of its own, with (0, 0) at its corner. It may hang over the edges.
  constexpr BasicCanvas Part(const Rect& area) const {
    BasicCanvas view = ClippedTo(area);
    view.size_ = area.Extent();
    view.clip_ = view.clip_.MovedBy({-area.X, -area.Y});
    return view;
  }

  // Null outside the clip.
  constexpr P* At(Point point) const {
    if (!clip_.Contains(point)) return nullptr;
    return pixels_ + ptrdiff_t{point.Y - clip_.Y} * stride_ + (point.X - clip_.X);
  }
  // What the clip holds of a row: its first pixel is in column Clip().X.
  constexpr std::span<P> Row(int y) const {
    P* first = At({clip_.X, y});
    return {first, first != nullptr ? static_cast<size_t>(clip_.Width) : 0};
  }
  void ForEachRow(auto visit) const {
    for (int y = clip_.Y; y < clip_.Bottom(); ++y) visit(Row(y));
  }

 private:
  template <typename>
  friend class BasicCanvas;

  P* pixels_ = nullptr;  // The top left pixel of the clip.
  int stride_ = 0;
  Size size_;
  Rect clip_;
};

using Canvas = BasicCanvas<Pixel>;
using PixelView = BasicCanvas<const Pixel>;

// Lays `source` over `target` with its corner at `at`, and calls visit(targetRow, sourceRow) for what they share.
void ForEachSharedRow(Canvas target, Point at, PixelView source, auto visit) {
  const Canvas to = target.Part(Rect::At(at, source.Extent())).ClippedTo(source.Clip());
  const PixelView from = source.ClippedTo(to.Clip());
  for (int y = to.Clip().Y; y < to.Clip().Bottom(); ++y) visit(to.Row(y), from.Row(y));
}

// Sets every pixel, its alpha too.
void Clear(Canvas canvas, Pixel pixel = TransparentKeyColor);

// For callers that will set every pixel. Sizes below zero count as zero.
Result<Bitmap> AllocBitmap(Size size);
Result<Bitmap> AllocFilledBitmap(Size size, Pixel pixel);
inline Result<Bitmap> AllocTransparentBuffer(Size size) { return AllocFilledBitmap(size, TransparentKeyColor); }

// Copies whole pixels, alpha included. The two must not overlap.
void CopyRectToBuffer(Canvas target, Point at, PixelView source);
// A copy of `area`; where that leaves the source it is transparent.
Result<Bitmap> CopyRectFromBuffer(PixelView source, const Rect& area);
inline Result<Bitmap> CopyOf(PixelView source) { return CopyRectFromBuffer(source, source.Bounds()); }

}  // namespace tavrel
