#include "display/drawing/boxes.h"

#include "display/drawing/fills.h"
#include "display/drawing/shapes.h"

namespace tavrel {
namespace {

void DrawOutline(Canvas canvas, const Rect& box, Flags<BoxStyle> style, int radius, Pixel color) {
  if (style.Has(BoxStyle::Square)) return DrawRect(canvas, box, color);
  if (style.Has(BoxStyle::Rounded)) return DrawRoundedRect(canvas, box, radius, color);
  if (style.Has(BoxStyle::RoundedTop)) return DrawRoundedRectTop(canvas, box, radius, color);
  if (style.Has(BoxStyle::RoundedBottom)) return DrawRoundedRectBottom(canvas, box, radius, color);
}

Pixel InnermostOutline(const BoxLook& look) {
  return look.Style.Has(BoxStyle::InnerOutline) ? look.InnerOutline : look.Outline;
}

void FillShaded(Canvas canvas, const Rect& box, const BoxLook& look) {
  if (!look.Style.Has({BoxStyle::ShadedDown, BoxStyle::ShadedUp})) return;
  const auto direction = look.Style.Has(BoxStyle::ShadedDown) ? ShadeDirection::Down : ShadeDirection::Up;
  FillShapeInteriorShaded(canvas, box, look.Fill, look.ShadeStep, InnermostOutline(look), direction);
}

void FillGradient(Canvas canvas, const Rect& box, const BoxLook& look) {
  const Gradient gradient{look.Fill, look.GradientEnd, look.Range, InnermostOutline(look),
                          look.Style.Has(BoxStyle::GradientOverWholeBox)};
  if (look.Style.Has(BoxStyle::VerticalGradient)) return FillGradientVertical(canvas, box, gradient);
  if (look.Style.Has(BoxStyle::HorizontalGradient)) return FillGradientHorizontal(canvas, box, gradient);
}

// `fillUnevenly` draws the interiors in which the two kinds of box differ.
void DrawBox(Canvas canvas, const Rect& box, const BoxLook& look, auto fillUnevenly) {
  if (look.Style.Has(BoxStyle::Solid)) return FillRect(canvas, box, look.Outline);
  DrawOutline(canvas, box, look.Style, look.Radius, look.Outline);
  if (look.Style.Has(BoxStyle::InnerOutline)) {
    DrawOutline(canvas, box.Inset(1), look.Style, look.Radius - 1, look.InnerOutline);
  }
  if (look.Style.Has(BoxStyle::Filled)) return FillShapeInterior(canvas, box, look.Fill, InnermostOutline(look));
  fillUnevenly(canvas, box, look);
}

}  // namespace

void RenderOutlinedBox(Canvas canvas, const BoxLook& look) { DrawBox(canvas, canvas.Bounds(), look, FillShaded); }

void RenderStyledBox(Canvas canvas, const Rect& box, const BoxLook& look) {
  Clear(canvas, WithAlpha(TransparentKeyColor, 0xFE));
  DrawBox(canvas, box, look, FillGradient);
}

Result<Bitmap> RenderOutlinedBox(Size size, const BoxLook& look) {
  Bitmap image = TRY(AllocTransparentBuffer(size));
  RenderOutlinedBox(image, look);
  return image;
}

Result<Bitmap> RenderStyledBox(Size size, const BoxLook& look) {
  Bitmap image = TRY(AllocTransparentBuffer(size));
  DrawBox(image, image.Bounds(), look, FillGradient);
  return image;
}

void DrawTwoToneBox(Canvas canvas, const TwoToneLook& look) {
  const auto fillRows = [&](int top, int height, Pixel start, Pixel end) {
    const Canvas half = canvas.Part({0, top, canvas.Width(), height});
    FillGradientVertical(half, half.Bounds(), {.Start = start, .End = end, .Boundary = look.Outline, .WholeBox = true});
  };
  const int middle = canvas.Height() / 2;
  Clear(canvas);
  fillRows(0, middle, look.UpperStart, look.UpperEnd);
  fillRows(middle, canvas.Height() - middle, look.LowerStart, look.LowerEnd);
  RenderOutlinedBox(canvas, {{BoxStyle::Square, BoxStyle::InnerOutline}, look.Outline, look.InnerOutline});
}

Status DrawGridLines(Canvas canvas, const Rect& area, const GridLines& rows, const GridLines& columns) {
  if (rows.Count * rows.Step > area.Height || columns.Count * columns.Step > area.Width) return Status::OutOfResources;
  for (int i = 1; rows.Step > 0 && i <= rows.Count; ++i) {
    DrawHLine(canvas, {area.X, area.Y + i * rows.Step - 1}, area.Width, rows.Color);
  }
  for (int i = 1; columns.Step > 0 && i <= columns.Count; ++i) {
    DrawVLine(canvas, {area.X + i * columns.Step - 1, area.Y}, area.Height, columns.Color);
  }
  return Status::Success;
}

}  // namespace tavrel
