// Small pictures as text, and large ones as noise.
#pragma once

#include <random>

#include "display/drawing/canvas.h"
#include "tests/support/support.h"

namespace tavrel {

inline constexpr Pixel Ink = 0x102030;
inline constexpr Pixel SecondInk = 0x405060;
inline constexpr Pixel Paint = 0x708090;

using Art = std::vector<std::string>;

// The three colours above are '#', '+' and 'o', the key colour is '.', and any other is '?'.
inline Art ArtOf(PixelView picture) {
  Art art;
  picture.ForEachRow([&](std::span<const Pixel> row) {
    std::string& line = art.emplace_back();
    for (const Pixel pixel : row) {
      const Pixel color = pixel & ColorBits;
      line += color == Ink              ? '#'
              : color == SecondInk      ? '+'
              : color == Paint          ? 'o'
              : IsTransparentKey(color) ? '.'
                                        : '?';
    }
  });
  return art;
}

inline std::vector<Pixel> PixelsOf(PixelView picture) {
  std::vector<Pixel> pixels;
  picture.ForEachRow([&](std::span<const Pixel> row) { pixels.insert(pixels.end(), row.begin(), row.end()); });
  return pixels;
}

// Random pixels, with runs of the values that mixing treats specially: the key colour, no alpha and full alpha.
inline Bitmap Noise(Size size, std::mt19937& random) {
  Bitmap picture = Must(AllocBitmap(size));
  unsigned kind = 0;
  for (Pixel& pixel : picture.Pixels) {
    if (random() % 12 == 0) kind = random() % 5;
    pixel = random();
    if (kind == 1) SetColor(pixel, TransparentKeyColor);
    if (kind == 2) pixel = WithAlpha(pixel, 0);
    if (kind == 3) pixel = WithAlpha(pixel, Opaque);
  }
  return picture;
}

}  // namespace tavrel
