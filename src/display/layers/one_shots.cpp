/*
 * Turns small drawing requests into layers that last for one redraw. Each function works out a
 * position, renders a bitmap or takes a cached image, and hands both to ShowOnce; the display
 * changes at the next redraw.
 */
#include "display/layers/one_shots.h"

#include "display/drawing/shapes.h"
#include "display/layers/screen.h"

namespace tavrel {

Status CreateBoxLayer(const Rect& area, const BoxLook& look) {
  return ShowOnce(area.Origin(), TRY(RenderOutlinedBox(area.Extent(), look)));
}

Status CreateLineLayer(Point from, Point to, Pixel color) {
  // One-pixel rectangles make both ends count. From {5, 9} to {2, 3} the area is {2, 3, 4, 7}, and
  // in the bitmap the line runs from {3, 6} to {0, 0}.
  const Rect area = Rect::At(from, {1, 1}).Union(Rect::At(to, {1, 1}));
  Bitmap line = TRY(AllocTransparentBuffer(area.Extent()));
  DrawLineBresenham(line, from - area.Origin(), to - area.Origin(), color);
  return ShowOnce(area.Origin(), std::move(line));
}

Status CreateShadedBarLayer(const Rect& area) {
  if (!gScreen) return Status::NotStarted;
  const auto& colors = gScreen->Theme.ShadedBar;
  Bitmap bar = TRY(AllocBitmap({area.Width, static_cast<int>(colors.size())}));
  for (int y = 0; y < bar.Height; ++y) std::ranges::fill(bar.Row(y), colors[y]);
  // The bar has one row for each colour: four colours in an area at Y 100 with height 20 start at
  // 108.
  const Point position{area.X, area.Centered(bar.Extent()).Y};
  return ShowOnce(position, std::move(bar), MixByAlpha);
}

Status CreateHighlightLayer(Point corner, int rowHeight) {
  if (!gScreen) return Status::NotStarted;
  const CachedImage& marker = GetCachedImage(gScreen->Theme.Highlight);
  // A marker of height 16 in a row of 24 starts 4 below the corner; one of height 30 starts 3
  // above it.
  return ShowOnce(corner + Point{0, (rowHeight - marker.Height) / 2}, marker);
}

Status CreateImageLayerFromFfs(Point position, StringView text) {
  constexpr StringView Prefix = u"FFSGUID:";
  if (!text.starts_with(Prefix)) return Status::Unsupported;
  text.remove_prefix(Prefix.size());
  const auto file = ParseGuidText(text);
  return file ? ShowOnce(position, GetCachedImage(*file)) : Status::Unsupported;
}

}  // namespace tavrel
