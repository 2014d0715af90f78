// Linear gradients in whole numbers. Each channel steps by itself, and may end a little short of the last colour.
#pragma once

#include "display/drawing/canvas.h"

namespace tavrel {

// The rows or columns of the canvas, both included, over which a gradient changes. Zero means as far as it is drawn.
struct GradientRange {
  int First = 0;
  int Last = 0;
};

struct Gradient {
  Pixel Start = Black;
  Pixel End = Black;
  GradientRange Range;
  Pixel Boundary = Black;  // The colour of the outline to stay inside.
  bool WholeBox = false;   // Starts and ends at the box's edges, wherever the outline is.
};

// Each row follows the outline's shape.
void FillGradientVertical(Canvas canvas, const Rect& box, const Gradient& gradient);
// Fills a rectangle, and so covers rounded corners of the outline.
void FillGradientHorizontal(Canvas canvas, const Rect& box, const Gradient& gradient);

}  // namespace tavrel
