/*
 * Shows the curve of an entry as a stack of layers: the plot, a hint about the keys, and a marker
 * for each point. Create has to come before Draw, which works out what the plot should contain and
 * repaints it only if that differs from the last time. The hint and the markers are added only for
 * a custom curve, the hint only while a point is selected but not moving.
 */
#include "board/fanquil/graph.h"

#include "board/fanquil/layout.h"
#include "core/hii/strings.h"
#include "display/drawing/shapes.h"
#include "display/fonts/text_images.h"
#include "resources/artwork/fanquil.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

constexpr Pixel CustomColor = 0x72FF00;
constexpr Pixel PresetColor = 0xFF6A00;
constexpr Pixel ZoneColor = 0xFFFF00;
constexpr Pixel ShadeColor = 0x141414;
constexpr uint8_t ShadeAlpha = 204;

// Two pixels thick, also along the edges.
void DrawPolyline(Canvas plot, const Curve::Outline& corners, Pixel color) {
  const auto pixelOf = [&](Point offset) {
    // Offsets 1 to the full width map to the first to the last column, and 0 shares the first.
    // Heights work likewise from the bottom row.
    return Point{std::max(offset.X, 1) - 1, plot.Height() - std::max(offset.Y, 1)};
  };
  for (size_t i = 1; i < corners.size(); ++i) {
    const Point from = pixelOf(corners[i - 1]);
    const Point to = pixelOf(corners[i]);
    // The second line goes to the right of the first, or below a level one. On the last column or
    // row it goes to the other side, as it would fall outside the plot.
    Point beside{from.X == to.X && to.X == plot.Width() - 1 ? -1 : 1, 0};
    if (from.Y == to.Y) beside = {0, to.Y == plot.Height() - 1 ? -1 : 1};
    DrawLine(plot, from, to, color);
    DrawLine(plot, from + beside, to + beside, color);
  }
}

}  // namespace

Rect MarkerBounds(const Curve& curve, int point) {
  // The normal image sets the size in every state, so a marker's place does not depend on whether
  // it is selected.
  const Size size = GetCachedImage((*Art::FanquilMarkers)[point].Normal).Extent();
  return Rect::At(curve.MarkerCenter(point) - Point{size.Width / 2, size.Height / 2}, size);
}

Status FanGraph::Create() {
  // Paint copies the scenery into the plot, so nothing beneath has to show through.
  plot_.Mix = MixOpaque;
  TRY(plot_.Allocate(FanLayout->Graph.CurveArea()));
  // Comes after the allocation, because the hint is placed by the plot's bounds.
  return CreateKeyHint();
}

void FanGraph::Draw(const FanScenery& scenery, const FanState& entry, std::optional<PointSelection> selection) {
  Plot plot{.Shown = entry.Corners()};
  if (entry.IsCustomized()) plot.Saved = entry.SavedCustom.Corners();
  // A moving selection requires an entry with a fan, as the limits are read through it. The entry
  // for all fans has none, but it cannot be in Customize mode either, and only that mode makes
  // points available.
  if (selection && selection->Moving) plot.Zones = entry.Custom.AllowedZones(selection->Point, entry.Fan->Limits);
  // The new content is remembered and compared with the old in one go. Corners hold pixel offsets,
  // so a drag within one degree still repaints.
  if (std::exchange(painted_, plot) != plot) Paint(scenery, plot);
  plot_.Raise();
  if (!entry.IsCustomized()) return;

  if (selection && !selection->Moving) keyHint_.Raise();
  for (int point = 0; point < Curve::PointCount; ++point) {
    const ButtonImages& images = (*Art::FanquilMarkers)[point];
    const bool selected = selection && selection->Point == point;
    Layer& marker = markers_[point];
    marker.SetImage(GetCachedImage(!selected ? images.Normal : selection->Moving ? images.Active : images.Highlighted));
    marker.Position = MarkerBounds(entry.Custom, point).Origin();
    marker.Raise();
  }
}

void FanGraph::Paint(const FanScenery& scenery, const Plot& plot) {
  const Canvas canvas = plot_.Edit();
  // Wipes the previous lines, which would otherwise remain in the buffer.
  CopyRectToBuffer(canvas, {}, scenery.Under(plot_.Bounds()));
  // The saved curve goes first, so that the edited one covers it where they coincide.
  if (plot.Saved) DrawPolyline(canvas, *plot.Saved, FanColors::Bright);
  DrawPolyline(canvas, plot.Shown, plot.Saved ? CustomColor : PresetColor);
  if (!plot.Zones) return;
  // The shade dims both curves. The zones are drawn after it and keep their full colour.
  TintRect(canvas, canvas.Bounds(), ShadeColor, ShadeAlpha);
  for (const Rect& zone : *plot.Zones) {
    if (!zone.IsEmpty()) DrawRect(canvas, zone, ZoneColor);
  }
}

Status FanGraph::CreateKeyHint() {
  const FontSize panelFont = FanLayout->PointPanelFont;
  const FontSize font{panelFont.Width - 3, panelFont.Height - 3};
  const std::array lines{ProgramString(Str::FanSettingKeys), ProgramString(Str::FanSelectKeys)};
  const int margin = font.Width / 2;
  // The longer line sets the width, whatever the language.
  const int width = std::max(GetStringPixelWidth(lines[0], font), GetStringPixelWidth(lines[1], font));
  const Size size{width + 2 * margin, 2 * font.LineHeight() + 2 * margin};

  Bitmap hint = TRY(RenderOutlinedBox(
      size, {.Style = {BoxStyle::Rounded, BoxStyle::Filled}, .Outline = 0x00C1BE, .Fill = 0x89DFDD, .Radius = 4}));
  // Each row starts at the left margin and reaches the box's right edge; the second lies one line
  // height lower.
  for (Rect row{margin, margin, width + margin, font.LineHeight()}; const String& line : lines) {
    TRY(RenderTextBox(Canvas{hint}.Part(row), line, {font, TextFlag::Blend, 0x1E1E1E}));
    row.Y += row.Height;
  }
  const Rect area = plot_.Bounds();
  keyHint_.Position = {area.Right() - panelFont.Width / 2 - 1 - size.Width,
                       area.Bottom() - font.Height / 2 - size.Height};
  keyHint_.SetPixels(std::move(hint));
  return Status::Success;
}

}  // namespace tavrel
