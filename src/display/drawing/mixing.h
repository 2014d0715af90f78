// Drawing one image over another.
#pragma once

#include "display/drawing/canvas.h"

namespace tavrel {

struct Mixing {
  bool PerPixelAlpha = false;  // Each pixel is mixed by its own alpha; the key is then not tested.
  bool KeyTransparent = true;  // Pixels of the key colour are left out.
  bool UseLayerAlpha = false;  // The whole image is mixed by Alpha.
  uint8_t Alpha = 229;
  bool SmoothEdges = false;  // The outermost pixels that are not of the key colour are softened.
  Pixel KeyColor = TransparentKeyColor;

  // Whether nothing of what lies beneath can show through.
  constexpr bool HidesBackground() const { return !PerPixelAlpha && !KeyTransparent && !UseLayerAlpha; }
};

inline constexpr Mixing MixKeyed{};
inline constexpr Mixing MixOpaque{.KeyTransparent = false};
inline constexpr Mixing MixByAlpha{.PerPixelAlpha = true, .KeyTransparent = false};

// Never changes the target's alpha.
void DrawLayerToBuffer(Canvas target, Point at, PixelView source, const Mixing& mixing);

// Mixes by the source's alpha, or else copies as CopyRectToBuffer does.
void BlendRectToBuffer(Canvas target, Point at, PixelView source, bool perPixelAlpha = true);

// Mixes one colour into an area.
void TintRect(Canvas canvas, const Rect& area, Pixel color, uint8_t alpha);

}  // namespace tavrel
