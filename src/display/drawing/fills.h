// Filling the inside of an outline that was drawn in the `boundary` colour. Every pixel keeps its alpha.
#pragma once

#include "display/drawing/canvas.h"

namespace tavrel {

// What lies between the outline's pixels to the left and right of the box's centre, and above and below it.
// Where there is no outline, the box's edge counts.
Rect FindInterior(PixelView image, const Rect& box, Pixel boundary);

// Fills row `y` from the box's centre outwards, in both directions, up to the outline.
void FillRowInterior(Canvas canvas, const Rect& box, int y, Pixel color, Pixel boundary);

// An interior of a single row is left as it is.
void FillShapeInterior(Canvas canvas, const Rect& box, Pixel color, Pixel boundary);

enum class ShadeDirection { Down, Up };

// Each row is lighter than the one before by the channels of `step`; a channel that would overflow stays.
void FillShapeInteriorShaded(Canvas canvas, const Rect& box, Pixel start, Pixel step, Pixel boundary,
                             ShadeDirection direction);

// Spreads sideways, up and down over the pixels that have neither of the two colours.
Status FloodFill4(Canvas canvas, Point start, Pixel color, Pixel boundary);
inline Status FloodFillFromCenter(Canvas canvas, Pixel color, Pixel boundary) {
  return FloodFill4(canvas, canvas.Bounds().Center(), color, boundary);
}

}  // namespace tavrel
