// Lines and outlines. They set colours only: every pixel keeps its alpha.
#pragma once

#include "base/flags.h"
#include "display/drawing/canvas.h"

namespace tavrel {

enum class Corner : uint8_t { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };

void DrawPoint(Canvas canvas, Point point, Pixel color);
void FillRect(Canvas canvas, const Rect& area, Pixel color);
void DrawHLine(Canvas canvas, Point left, int length, Pixel color);
void DrawVLine(Canvas canvas, Point top, int length, Pixel color);

void DrawRect(Canvas canvas, const Rect& box, Pixel color);
void DrawRoundedRect(Canvas canvas, const Rect& box, int radius, Pixel color);
void DrawRoundedRectTop(Canvas canvas, const Rect& box, int radius, Pixel color);
void DrawRoundedRectBottom(Canvas canvas, const Rect& box, int radius, Pixel color);
// Its corners are cut at 45 degrees.
void DrawRoundedRectOutline(Canvas canvas, const Rect& box, int bevel, Pixel color);

void PlotCircleQuadrants(Canvas canvas, Point center, int radius, Flags<Corner> quadrants, Pixel color);
// The bevel that cuts off the corner of a rectangle at `tip`.
void DrawArcCorner(Canvas canvas, Point tip, int length, Corner corner, Pixel color);

// Both ends belong to a line. DrawLine is the anti-aliased one.
void DrawLineBresenham(Canvas canvas, Point from, Point to, Pixel color);
void DrawLine(Canvas canvas, Point from, Point to, Pixel color);

void DrawTriangle(Canvas canvas, Point a, Point b, Point c, Pixel color);
// An X, three pixels thick, over the whole canvas.
void DrawCrossMark(Canvas canvas, Pixel color);

}  // namespace tavrel
