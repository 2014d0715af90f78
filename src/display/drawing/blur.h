// Filters that work in place. They keep every pixel's alpha, and change nothing when they fail.
#pragma once

#include "display/drawing/canvas.h"

namespace tavrel {

inline constexpr Size LightBlur{3, 3};
inline constexpr Size StrongBlur{5, 5};

// Each pixel becomes the mean of the `kernel` around it, as far as that lies in the canvas. An even kernel reaches
// further left and up than right and down. It may hold 128 pixels at most.
Status BlurImage(Canvas canvas, Size kernel);

inline Status BlurScreenRect(Canvas canvas, const Rect& area) { return BlurImage(canvas.Part(area), LightBlur); }

// A light blur of the drawn pixels only, which gives them a soft dark rim where they meet transparent ones.
Status SmoothImageEdges(Canvas canvas);

}  // namespace tavrel
