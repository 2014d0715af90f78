#include "display/drawing/canvas.h"

namespace tavrel {

void Clear(Canvas canvas, Pixel pixel) {
  canvas.ForEachRow([pixel](std::span<Pixel> row) { std::ranges::fill(row, pixel); });
}

Result<Bitmap> AllocBitmap(Size size) {
  const int width = std::max(size.Width, 0);
  const int height = std::max(size.Height, 0);
  return Bitmap{width, height, TRY(List<Pixel>::Uninitialized(static_cast<size_t>(width) * height))};
}

Result<Bitmap> AllocFilledBitmap(Size size, Pixel pixel) {
  Bitmap bitmap = TRY(AllocBitmap(size));
  Clear(bitmap, pixel);
  return bitmap;
}

void CopyRectToBuffer(Canvas target, Point at, PixelView source) {
  ForEachSharedRow(target, at, source, [](std::span<Pixel> to, std::span<const Pixel> from) {
    __builtin_memcpy(to.data(), from.data(), from.size_bytes());
  });
}

Result<Bitmap> CopyRectFromBuffer(PixelView source, const Rect& area) {
  const PixelView part = source.Part(area);
  Bitmap copy = TRY(AllocBitmap(area.Extent()));
  if (part.Clip() != part.Bounds()) Clear(copy);
  CopyRectToBuffer(copy, {}, part);
  return copy;
}

}  // namespace tavrel
