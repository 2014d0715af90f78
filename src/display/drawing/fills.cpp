#include "display/drawing/fills.h"

#include "display/drawing/shapes.h"

namespace tavrel {
namespace {

// How many pixels there are from `point` on before the outline or the box's edge.
int FreeRun(PixelView image, const Rect& box, Point point, Point step, Pixel boundary) {
  int length = 0;
  for (; box.Contains(point); point = point + step, ++length) {
    const Pixel* pixel = image.At(point);
    if (pixel != nullptr && !ColorsDiffer(*pixel, boundary)) break;
  }
  return length;
}

// The free pixels of row `y` on both sides of the box's centre column.
Rect RowInterior(PixelView image, const Rect& box, int y, Pixel boundary) {
  const auto isBoundary = [boundary](Pixel pixel) { return !ColorsDiffer(pixel, boundary); };
  const int middle = box.Center().X + 1;
  const PixelView leftHalf = image.ClippedTo({box.X, y, middle - box.X, 1});
  const PixelView rightHalf = image.ClippedTo({middle, y, box.Right() - middle, 1});
  const auto left = leftHalf.Row(y);
  const auto right = rightHalf.Row(y);
  const int first = std::find_if(left.rbegin(), left.rend(), isBoundary).base() - left.begin();
  const int end = std::ranges::find_if(right, isBoundary) - right.begin();
  const int x = first > 0 ? leftHalf.Clip().X + first : box.X;
  return {x, y, (end < std::ssize(right) ? rightHalf.Clip().X + end : box.Right()) - x, 1};
}

}  // namespace

Rect FindInterior(PixelView image, const Rect& box, Pixel boundary) {
  const Point center = box.Center();
  const Rect row = RowInterior(image, box, center.Y, boundary);
  const int up = FreeRun(image, box, center, {0, -1}, boundary);
  const int down = FreeRun(image, box, center + Point{0, 1}, {0, 1}, boundary);
  return {row.X, center.Y + 1 - up, row.Width, up + down};
}

void FillRowInterior(Canvas canvas, const Rect& box, int y, Pixel color, Pixel boundary) {
  FillRect(canvas, RowInterior(canvas, box, y, boundary), color);
}

void FillShapeInterior(Canvas canvas, const Rect& box, Pixel color, Pixel boundary) {
  FillShapeInteriorShaded(canvas, box, color, Black, boundary, ShadeDirection::Down);
}

void FillShapeInteriorShaded(Canvas canvas, const Rect& box, Pixel start, Pixel step, Pixel boundary,
                             ShadeDirection direction) {
  const Rect interior = FindInterior(canvas, box, boundary);
  if (interior.Height <= 1) return;
  Pixel color = start;
  for (int row = 0; row < interior.Height; ++row) {
    const int y = direction == ShadeDirection::Down ? interior.Y + row : interior.Bottom() - 1 - row;
    FillRowInterior(canvas, box, y, color, boundary);
    color = CombineChannels(color, step, [](int value, int more) { return value + more < 256 ? value + more : value; });
  }
}

Status FloodFill4(Canvas canvas, Point start, Pixel color, Pixel boundary) {
  List<Point> pending;
  TRY(pending.Append(start));
  while (!pending.empty()) {
    const Point point = pending.back();
    pending.Truncate(pending.size() - 1);
    Pixel* pixel = canvas.At(point);
    if (pixel == nullptr || !ColorsDiffer(*pixel, boundary) || !ColorsDiffer(*pixel, color)) continue;
    SetColor(*pixel, color);
    for (const Point step : {Point{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) TRY(pending.Append(point + step));
  }
  return Status::Success;
}

}  // namespace tavrel
