// What the image decoders share: the size limit, palettes, and the ways from a row of stored bytes to pixels.
#pragma once

#include <array>

#include "display/drawing/color.h"
#include "display/pixels.h"

namespace tavrel {

// Has an entry for every byte, so no index needs a check. Entries that the file does not give are 0.
using Palette = std::array<Pixel, 256>;

constexpr size_t DivideRoundingUp(size_t dividend, size_t divisor) { return (dividend + divisor - 1) / divisor; }

// The bytes that a row's pixels take without padding.
constexpr size_t PackedRowSize(size_t width, size_t bitsPerPixel) { return DivideRoundingUp(width * bitsPerPixel, 8); }

inline bool StartsWithText(ByteSpan bytes, std::string_view text) {
  return bytes.size() >= text.size() && SameBytes(bytes.first(text.size()), BytesOfAll(text));
}

// Unsupported unless the image has at least one pixel and fewer than 2^30.
Result<Size> CheckedImageSize(uint32_t width, uint32_t height);

// The decoder must set every pixel.
Result<Bitmap> UninitializedBitmap(Size size);

// From red, green and blue bytes. `alpha` is added to each entry.
Palette ReadRgbPalette(ByteSpan triples, Pixel alpha = 0);

// Looks up indexes of 1, 4 or 8 bits, the first in a byte's highest bits. `row` must hold enough of them.
void ExpandIndexes(ByteSpan row, int bitsPerIndex, const Palette& palette, std::span<Pixel> pixels);

// Makes each pixel from its `PixelSize` bytes of `row`, which must hold enough of them.
template <size_t PixelSize>
void ConvertRow(ByteSpan row, std::span<Pixel> pixels, auto convert) {
  for (size_t x = 0; x < pixels.size(); ++x)
    pixels[x] = convert(row.subspan(x * PixelSize).template first<PixelSize>());
}

// Callers learn only that a file was refused, not which read or check failed.
template <typename T>
Result<T> RefusingAsUnsupported(Result<T> decoded) {
  if (decoded || decoded.Error() == Status::OutOfResources) return decoded;
  return Status::Unsupported;
}

}  // namespace tavrel
