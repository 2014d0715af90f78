#include "display/drawing/shapes.h"

namespace tavrel {
namespace {

constexpr std::array AllCorners{Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight};

constexpr int Distance(int a, int b) { return a < b ? b - a : a - b; }

constexpr bool IsLeft(Corner corner) { return corner == Corner::TopLeft || corner == Corner::BottomLeft; }
constexpr bool IsTop(Corner corner) { return corner == Corner::TopLeft || corner == Corner::TopRight; }

// An offset that is measured from a corner towards the inside.
constexpr Point Inward(Corner corner, int x, int y) { return {IsLeft(corner) ? x : -x, IsTop(corner) ? y : -y}; }

constexpr Point TipOf(const Rect& box, Corner corner) {
  return {IsLeft(corner) ? box.X : box.Right() - 1, IsTop(corner) ? box.Y : box.Bottom() - 1};
}

// The four edges, which leave the given room for the corners at the top and at the bottom.
void DrawEdges(Canvas canvas, const Rect& box, int top, int bottom, Pixel color) {
  DrawHLine(canvas, {box.X + top, box.Y}, box.Width - 2 * top, color);
  DrawHLine(canvas, {box.X + bottom, box.Bottom() - 1}, box.Width - 2 * bottom, color);
  DrawVLine(canvas, {box.X, box.Y + top}, box.Height - top - bottom, color);
  DrawVLine(canvas, {box.Right() - 1, box.Y + top}, box.Height - top - bottom, color);
}

void DrawRoundedOutline(Canvas canvas, const Rect& box, int topRadius, int bottomRadius, Pixel color) {
  for (const Corner corner : AllCorners) {
    const int radius = IsTop(corner) ? topRadius : bottomRadius;
    if (radius < 1) continue;
    PlotCircleQuadrants(canvas, TipOf(box, corner) + Inward(corner, radius, radius), radius, corner, color);
  }
  DrawEdges(canvas, box, std::max(topRadius, 0), std::max(bottomRadius, 0), color);
}

// `remaining` is how much of the pixel's old colour stays.
void MixPoint(Canvas canvas, Point point, Pixel color, uint8_t remaining) {
  if (Pixel* pixel = canvas.At(point)) SetColor(*pixel, MixByLuminance(color, *pixel, remaining));
}

}  // namespace

void DrawPoint(Canvas canvas, Point point, Pixel color) {
  if (Pixel* pixel = canvas.At(point)) SetColor(*pixel, color);
}

void FillRect(Canvas canvas, const Rect& area, Pixel color) {
  canvas.ClippedTo(area).ForEachRow([color](std::span<Pixel> row) {
    for (Pixel& pixel : row) SetColor(pixel, color);
  });
}

void DrawHLine(Canvas canvas, Point left, int length, Pixel color) {
  FillRect(canvas, Rect::At(left, {length, 1}), color);
}

void DrawVLine(Canvas canvas, Point top, int length, Pixel color) {
  FillRect(canvas, Rect::At(top, {1, length}), color);
}

void DrawRect(Canvas canvas, const Rect& box, Pixel color) { DrawEdges(canvas, box, 0, 0, color); }

void DrawRoundedRect(Canvas canvas, const Rect& box, int radius, Pixel color) {
  DrawRoundedOutline(canvas, box, radius, radius, color);
}

void DrawRoundedRectTop(Canvas canvas, const Rect& box, int radius, Pixel color) {
  DrawRoundedOutline(canvas, box, radius, 0, color);
}

void DrawRoundedRectBottom(Canvas canvas, const Rect& box, int radius, Pixel color) {
  DrawRoundedOutline(canvas, box, 0, radius, color);
}

void DrawRoundedRectOutline(Canvas canvas, const Rect& box, int bevel, Pixel color) {
  bevel = std::max(bevel, 0);
  for (const Corner corner : AllCorners) DrawArcCorner(canvas, TipOf(box, corner), bevel, corner, color);
  DrawEdges(canvas, box, bevel, bevel, color);
}

// The midpoint algorithm: it walks one eighth of the circle and mirrors that.
void PlotCircleQuadrants(Canvas canvas, Point center, int radius, Flags<Corner> quadrants, Pixel color) {
  for (int x = radius, y = 0, error = -radius; x >= y;) {
    for (const Corner corner : AllCorners) {
      if (!quadrants.Has(corner)) continue;
      DrawPoint(canvas, center - Inward(corner, x, y), color);
      DrawPoint(canvas, center - Inward(corner, y, x), color);
    }
    error += 2 * y++ + 1;
    if (error >= 0) error -= 2 * --x;
  }
}

void DrawArcCorner(Canvas canvas, Point tip, int length, Corner corner, Pixel color) {
  // Both ends stay one pixel off the edges.
  for (int i = 0; i < length; ++i) {
    DrawPoint(canvas, tip + Inward(corner, std::max(length - 1 - i, 1), std::max(i, 1)), color);
  }
}

void DrawLineBresenham(Canvas canvas, Point from, Point to, Pixel color) {
  const bool steep = Distance(from.Y, to.Y) > Distance(from.X, to.X);
  const auto turned = [steep](Point point) { return steep ? Point{point.Y, point.X} : point; };
  from = turned(from);
  to = turned(to);
  if (from.X > to.X) std::swap(from, to);

  const int run = to.X - from.X;
  int error = run / 2;
  for (Point point = from; point.X < to.X; ++point.X) {
    DrawPoint(canvas, turned(point), color);
    error -= Distance(from.Y, to.Y);
    if (error < 0) {
      point.Y += from.Y < to.Y ? 1 : -1;
      error += run;
    }
  }
  DrawPoint(canvas, turned(to), color);
}

// Wu's algorithm: each step shares the colour between the two pixels that the true line passes between.
void DrawLine(Canvas canvas, Point from, Point to, Pixel color) {
  if (from.Y > to.Y) std::swap(from, to);
  const int width = Distance(from.X, to.X);
  const int height = to.Y - from.Y;
  if (width == 0 || height == 0 || width == height) return DrawLineBresenham(canvas, from, to, color);

  const Point sideways{from.X < to.X ? 1 : -1, 0};
  const Point down{0, 1};
  const Point along = height > width ? down : sideways;
  const Point across = height > width ? sideways : down;
  const int steps = std::max(width, height);
  const auto slope = static_cast<uint16_t>((int64_t{std::min(width, height)} << 16) / steps);

  DrawPoint(canvas, from, color);
  Point point = from;
  uint16_t fraction = 0;
  for (int step = 1; step < steps; ++step) {
    if (__builtin_add_overflow(fraction, slope, &fraction)) point = point + across;
    point = point + along;
    MixPoint(canvas, point, color, fraction >> 8);
    MixPoint(canvas, point + across, color, 255 - (fraction >> 8));
  }
  DrawPoint(canvas, to, color);
}

void DrawTriangle(Canvas canvas, Point a, Point b, Point c, Pixel color) {
  DrawLineBresenham(canvas, a, b, color);
  DrawLineBresenham(canvas, b, c, color);
  DrawLineBresenham(canvas, c, a, color);
}

void DrawCrossMark(Canvas canvas, Pixel color) {
  const int right = canvas.Width() - 1;
  const int bottom = canvas.Height() - 1;
  DrawLineBresenham(canvas, {1, 1}, {right - 1, bottom - 1}, color);
  DrawLineBresenham(canvas, {1, 0}, {right, bottom - 1}, color);
  DrawLineBresenham(canvas, {0, 1}, {right - 1, bottom}, color);
  DrawLineBresenham(canvas, {right - 1, 1}, {1, bottom - 1}, color);
  DrawLineBresenham(canvas, {right - 1, 0}, {0, bottom - 1}, color);
  DrawLineBresenham(canvas, {right, 1}, {1, bottom}, color);
}

}  // namespace tavrel
