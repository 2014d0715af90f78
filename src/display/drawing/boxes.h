// Boxes made of an outline and an interior, and grids.
#pragma once

#include "base/flags.h"
#include "display/drawing/gradient.h"

namespace tavrel {

// Of the outlines, and of the interiors, the first that is set here applies.
enum class BoxStyle : uint32_t {
  Solid = 0x1000,  // All in the outline colour, and nothing else.

  Square = 0x100,
  Rounded = 0x200,
  RoundedTop = 0x400,
  RoundedBottom = 0x800,
  InnerOutline = 0x2000,  // The outline once more, one pixel further in.

  Filled = 0x4000,
  // For outlined boxes only.
  ShadedDown = 0x8000,
  ShadedUp = 0x10000,
  // For styled boxes only.
  VerticalGradient = 0x40000,
  HorizontalGradient = 0x20000,
  GradientOverWholeBox = 0x20,
};

struct BoxLook {
  Flags<BoxStyle> Style;
  Pixel Outline = Black;
  Pixel InnerOutline = Black;
  Pixel Fill = Black;  // Also where shading or a gradient starts.
  Pixel ShadeStep = Black;
  Pixel GradientEnd = Black;
  GradientRange Range;
  int Radius = 0;
};

// A box over the whole canvas, drawn on top of what that holds.
void RenderOutlinedBox(Canvas canvas, const BoxLook& look);
// Makes the whole canvas transparent, and draws a box in it.
void RenderStyledBox(Canvas canvas, const Rect& box, const BoxLook& look);

// The same two as new images, which are transparent outside the outline.
Result<Bitmap> RenderOutlinedBox(Size size, const BoxLook& look);
Result<Bitmap> RenderStyledBox(Size size, const BoxLook& look);

struct TwoToneLook {
  Pixel Outline, InnerOutline;
  Pixel UpperStart, UpperEnd;
  Pixel LowerStart, LowerEnd;
};

// Two vertical gradients, one above the other, in a double outline around the whole canvas.
void DrawTwoToneBox(Canvas canvas, const TwoToneLook& look);

// The lines of one direction: each takes the last pixel of its step.
struct GridLines {
  int Step = 0;
  int Count = 0;
  Pixel Color = Black;
};

// Status::OutOfResources, and nothing drawn, when the lines do not fit into the area.
Status DrawGridLines(Canvas canvas, const Rect& area, const GridLines& rows, const GridLines& columns);

}  // namespace tavrel
