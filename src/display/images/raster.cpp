/*
 * Checks image sizes and turns stored colours and indexes into pixels for the decoders.
 */
#include "display/images/raster.h"

namespace tavrel {

Result<Size> CheckedImageSize(uint32_t width, uint32_t height) {
  constexpr uint64_t PixelLimit = 1 << 30;
  // In 32 bits, 65536 * 65537 would wrap to 65536 and be accepted.
  const uint64_t pixels = uint64_t{width} * height;
  if (pixels == 0 || pixels >= PixelLimit) return Status::Unsupported;
  // Both fit an int: neither is 0, so each is below the limit too.
  return Size{static_cast<int>(width), static_cast<int>(height)};
}

Result<Bitmap> UninitializedBitmap(Size size) {
  auto pixels = TRY(List<Pixel>::Uninitialized(static_cast<size_t>(size.Width) * size.Height));
  return Bitmap{size.Width, size.Height, std::move(pixels)};
}

Palette ReadRgbPalette(ByteSpan triples, Pixel alpha) {
  Palette palette{};
  // Triples past the 256th and an incomplete last one are left out.
  ConvertRow<3>(triples, std::span{palette}.first(std::min(palette.size(), triples.size() / 3)),
                [alpha](auto rgb) { return alpha | Rgb(rgb[0], rgb[1], rgb[2]); });
  return palette;
}

void ExpandIndexes(ByteSpan row, int bitsPerIndex, const Palette& palette, std::span<Pixel> pixels) {
  if (bitsPerIndex == 8) return ConvertRow<1>(row, pixels, [&](auto index) { return palette[index[0]]; });
  const unsigned mask = (1u << bitsPerIndex) - 1;
  for (size_t x = 0; x < pixels.size(); ++x) {
    const size_t bit = x * bitsPerIndex;
    // For 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0. For 1 bit, pixel 10 is in byte 1,
    // shifted by 5.
    pixels[x] = palette[row[bit / 8] >> (8 - bitsPerIndex - bit % 8) & mask];
  }
}

}  // namespace tavrel
