/*
 * Shows the points' values in panels of one common size, which rest on a strip or follow the
 * marker of a moving point. Create has to run first, on painted scenery, since it measures that
 * size and blends the strip over a copy of the scenery. Draw then repaints the panels whose
 * contents differ from those last painted, and sets the positions anew each time, so a panel can
 * move without being painted again.
 */
#include "board/fanquil/point_panels.h"

#include "base/format.h"
#include "board/fanquil/layout.h"
#include "core/hii/strings.h"
#include "display/drawing/shapes.h"
#include "display/fonts/text_images.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

// Title, temperature and duty. The last point leaves the third row blank but keeps the common
// size.
constexpr int Rows = 3;
// Measured in place of real values, so the panels keep their size while a number grows from one
// digit to three. It does not limit the values.
constexpr int WidestValue = 999;
constexpr uint8_t StripAlpha = 204;
constexpr int MarkerGap = 5;

constexpr Themed<Size> Padding{.FullHd = {12, 6}, .Basic = {7, 4}};

Result<String> TemperatureLine(int temperature) {
  return Format(u"%s %d%s", ProgramString(Str::FanTemperature).View(), temperature,
                ProgramString(Str::DegreesCelsius).View());
}

Result<String> DutyLine(int duty) {
  return Format(u"%s  %d%s", ProgramString(Str::FanDuty).View(), duty, ProgramString(Str::PercentSign).View());
}

// Points count from zero, so those with the darker title while selected are P2 and P3.
Pixel TitleColor(int point, bool selected) {
  return selected && (point == 1 || point == 2) ? 0x5A5A5A : FanColors::Bright;
}

}  // namespace

Status PointPanels::Create(const FanScenery& scenery) {
  const FontSize font = FanLayout->PointPanelFont;
  const int temperatureWidth = GetStringPixelWidth(TRY(TemperatureLine(WidestValue)), font);
  const int dutyWidth = GetStringPixelWidth(TRY(DutyLine(WidestValue)), font);
  size_ = {std::max(temperatureWidth, dutyWidth) + 2 * Padding->Width, Rows * font.LineHeight() + 2 * Padding->Height};

  // A negative inset grows the area by the border, so the strip lines up with the graph's box: x =
  // 449 - 2 = 447 and width 904 in Full HD.
  const Rect graph = FanLayout->Graph.CurveArea().Inset(-FanGraphLayout::Border);
  // Leaves one padding and one pixel above and below a centered panel: 6 + 1 = 7 in Full HD.
  const Rect area{graph.X, FanLayout->PointPanelsY, graph.Width, size_.Height + 2 * Padding->Height + 2};
  const Bitmap box = TRY(RenderOutlinedBox(
      area.Extent(), {.Style = {BoxStyle::Square, BoxStyle::Filled}, .Outline = 0x18575E, .Fill = 0x141B29}));
  // Under gives a view of the scenery's own pixels, so the box is blended onto a copy. The result
  // already holds the background and can be shown opaque.
  Bitmap strip = TRY(CopyOf(scenery.Under(area)));
  DrawLayerToBuffer(strip, {}, box, {.UseLayerAlpha = true, .Alpha = StripAlpha});
  strip_.Position = area.Origin();
  strip_.Mix = MixOpaque;
  strip_.SetPixels(std::move(strip));
  return Status::Success;
}

Status PointPanels::Draw(const Curve& curve, std::optional<PointSelection> selection) {
  strip_.Raise();
  for (int point = 0; point < Curve::PointCount; ++point) {
    const Contents contents{curve.Temperature(point), curve.Duty(point), selection && selection->Point == point};
    // Nothing is recorded before the first draw, and an empty record differs from any contents, so
    // each panel gets painted then. A failure returns before the record is updated, and the next
    // draw tries again.
    if (painted_[point] != contents) TRY(Paint(point, contents));
    painted_[point] = contents;
    // Selected is true only if there is a selection, which makes it safe to look into it here.
    panels_[point].Position =
        contents.Selected && selection->Moving ? PlaceBesideMarker(curve, point) : PlaceOnStrip(point);
    panels_[point].Raise();
  }
  return Status::Success;
}

Status PointPanels::Paint(int point, const Contents& contents) {
  Bitmap panel = TRY(RenderOutlinedBox(size_, {.Style = {BoxStyle::Square, BoxStyle::InnerOutline, BoxStyle::Filled},
                                               .Outline = FanColors::Quiet,
                                               .InnerOutline = contents.Selected ? FanColors::Quiet : 0x0B1934,
                                               .Fill = contents.Selected ? 0x043395u : 0x0B1934u}));
  const FontSize font = FanLayout->PointPanelFont;
  const auto write = [&](int row, StringView text, Pixel color) {
    // The line starts after the left padding and runs to the panel's right edge.
    const Rect line{Padding->Width, Padding->Height + row * font.LineHeight(), size_.Width - Padding->Width,
                    font.LineHeight()};
    return RenderTextBox(Canvas{panel}.Part(line), text, {font, TextFlag::Blend, color});
  };
  const Pixel valueColor = contents.Selected ? FanColors::Bright : FanColors::Quiet;
  TRY(write(0, TRY(Format(u"P%d", point + 1)), TitleColor(point, contents.Selected)));
  TRY(write(1, TRY(TemperatureLine(contents.Temperature)), valueColor));
  if (point != Curve::LastPoint) TRY(write(2, TRY(DutyLine(contents.Duty)), valueColor));
  panels_[point].Mix = MixOpaque;
  panels_[point].SetPixels(std::move(panel));
  return Status::Success;
}

Point PointPanels::PlaceOnStrip(int point) const {
  const Rect strip = strip_.Bounds();
  // Equal gaps between the panels and at both ends, with the remainder of the division left at the
  // right. Four panels of 150 on a strip of 904, for instance, give (904 - 600) / 5 = 60 and start
  // 60, 270, 480 and 690 from the left.
  const int gap = (strip.Width - Curve::PointCount * size_.Width) / (Curve::PointCount + 1);
  return {strip.X + gap + point * (size_.Width + gap), strip.Centered(size_).Y};
}

// Below and to the right, where the rising curve leaves room, or else above.
Point PointPanels::PlaceBesideMarker(const Curve& curve, int point) const {
  constexpr int LeftGap = 2;
  const Rect graph = FanLayout->Graph.CurveArea();
  const Rect marker = MarkerBounds(curve, point);
  Rect panel = Rect::At({marker.Right() + MarkerGap, marker.Bottom() + MarkerGap}, size_);
  // In Full HD the curve area ends at 762. A panel 100 high fits below a marker that ends at 600,
  // as 605 + 100 = 705, but not below one that ends at 700.
  if (panel.Bottom() <= graph.Bottom()) return panel.Origin();

  panel.Y = marker.Y - MarkerGap - size_.Height;
  // Above the marker the panel goes to the left if it stays within the graph, and otherwise keeps
  // its place at the right.
  if (const int left = marker.X - LeftGap - size_.Width; left >= graph.X) panel.X = left;
  // Later points may lie where the panel now stands. They are taken in order, and a panel lifted
  // over one marker is tested against the next from its new height.
  for (int next = point + 1; next < Curve::PointCount; ++next) {
    const Rect other = MarkerBounds(curve, next);
    if (!panel.Intersection(other).IsEmpty()) panel.Y = other.Y - MarkerGap - size_.Height;
  }
  return panel.Origin();
}

}  // namespace tavrel
