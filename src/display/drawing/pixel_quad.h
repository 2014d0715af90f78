// Four pixels in one SSE register, for the loops that run over whole screens.
#pragma once

#include "uefi/types.h"

namespace tavrel {

inline constexpr size_t QuadSize = 4;
using PixelQuad [[gnu::vector_size(16)]] = Pixel;
// Two channels of each of the four pixels, with 16 bits of room for sums and products.
using ChannelLanes [[gnu::vector_size(16)]] = uint16_t;

inline PixelQuad LoadQuad(const Pixel* pixels) {
  PixelQuad quad;
  __builtin_memcpy(&quad, pixels, sizeof(quad));
  return quad;
}

inline void StoreQuad(Pixel* pixels, PixelQuad quad) { __builtin_memcpy(pixels, &quad, sizeof(quad)); }

inline ChannelLanes BlueAndRed(PixelQuad quad) { return ChannelLanes(quad) & 0xFF; }
inline ChannelLanes GreenAndAlpha(PixelQuad quad) { return ChannelLanes(quad) >> 8; }
inline PixelQuad JoinChannels(ChannelLanes blueAndRed, ChannelLanes greenAndAlpha) {
  return PixelQuad(blueAndRed | greenAndAlpha << 8);
}

}  // namespace tavrel
