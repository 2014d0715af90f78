// Arithmetic on single pixels. Colours are written 0xRRGGBB; comparing and mixing never look at the alpha byte.
#pragma once

#include <algorithm>
#include <array>

#include "uefi/types.h"

namespace tavrel {

inline constexpr Pixel Black = 0x000000;
inline constexpr Pixel White = 0xFFFFFF;
// Stands for "nothing here", in images and as a background colour.
inline constexpr Pixel TransparentKeyColor = 0xFEFEFE;

inline constexpr Pixel ColorBits = 0x00FFFFFF;
inline constexpr Pixel AlphaBits = 0xFF000000;
inline constexpr uint8_t Opaque = 255;

// The colours of the sixteen text-mode attributes.
inline constexpr std::array<Pixel, 16> AttributeColorTable{0x000000, 0x000098, 0x009800, 0x009898, 0x980000, 0x980098,
                                                           0x804000, 0x989898, 0x101010, 0x1010FF, 0x10FF10, 0xE0FFFF,
                                                           0xFF1010, 0xFF10F0, 0xFFFF10, 0xFFFFFF};

constexpr int RedOf(Pixel pixel) { return pixel >> 16 & 0xFF; }
constexpr int GreenOf(Pixel pixel) { return pixel >> 8 & 0xFF; }
constexpr int BlueOf(Pixel pixel) { return pixel & 0xFF; }
constexpr uint8_t AlphaOf(Pixel pixel) { return pixel >> 24; }

constexpr Pixel Rgb(int red, int green, int blue) { return red << 16 | green << 8 | blue; }
constexpr Pixel WithAlpha(Pixel color, uint8_t alpha) { return (color & ColorBits) | Pixel{alpha} << 24; }

constexpr bool ColorsDiffer(Pixel a, Pixel b) { return ((a ^ b) & ColorBits) != 0; }
constexpr bool IsTransparentKey(Pixel pixel) { return !ColorsDiffer(pixel, TransparentKeyColor); }

// Changes a pixel's colour and keeps its alpha.
constexpr void SetColor(Pixel& pixel, Pixel color) { pixel = (pixel & AlphaBits) | (color & ColorBits); }

// The colour whose every channel is `combine` of that channel of a and of b.
constexpr Pixel CombineChannels(Pixel a, Pixel b, auto combine) {
  return Rgb(combine(RedOf(a), RedOf(b)), combine(GreenOf(a), GreenOf(b)), combine(BlueOf(a), BlueOf(b)));
}

constexpr Pixel AlphaBlendPixel(Pixel foreground, Pixel background, uint8_t alpha) {
  return CombineChannels(foreground, background,
                         [alpha](int front, int back) { return (front * alpha + back * (255 - alpha)) / 255; });
}

constexpr int Luminance(Pixel pixel) { return 299 * RedOf(pixel) + 587 * GreenOf(pixel) + 114 * BlueOf(pixel); }

// Goes weight/255 of the way from the lower to the higher value in each channel. The weight is turned round unless
// the source is the darker colour, so that it always tells how much of the destination remains.
constexpr Pixel MixByLuminance(Pixel source, Pixel destination, uint8_t weight) {
  const int share = Luminance(source) < Luminance(destination) ? weight : 255 - weight;
  return CombineChannels(source, destination, [share](int a, int b) {
    return std::min(a, b) + share * (std::max(a, b) - std::min(a, b)) / 255;
  });
}

constexpr Pixel BlendEdgePixel(Pixel source, Pixel destination) { return MixByLuminance(source, destination, 127); }

}  // namespace tavrel
