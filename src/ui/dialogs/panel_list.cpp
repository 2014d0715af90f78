#include "ui/dialogs/panel_list.h"

#include "display/fonts/draw_text.h"
#include "display/layers/one_shots.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

constexpr Pixel TextColor = 0x141414;
constexpr Themed<int> RoomForScrollbar{.FullHd = 40, .Basic = 32};

}  // namespace

void PanelList::Place(const Area& area) {
  area_ = area;
  mostVisibleRows_ = std::max(area.Rows.Height / Theme->Row.Height, 1);
}

void PanelList::SetRows(List<String> texts, List<Guid> icons) {
  items_ = std::move(texts);
  icons_ = std::move(icons);
  const int width = area_.Rows.Width - (HasScrollbar() ? *RoomForScrollbar : 0);
  PlaceRows(area_.Rows.Origin(), width, Theme->Row.Height, area_.ScrollbarLeft);
  Select(0);
}

// The texts come from media, so escape sequences in them are not followed.
Status PanelList::DrawRow(size_t index) const {
  const Rect row = RowBounds(index);
  const bool selected = focused_ && index == Selected();
  if (selected) TRY(CreateBoxLayer(row, {.Style = BoxStyle::Solid, .Outline = HighlightBackgroundColor}));
  if (index < icons_.size()) {
    const CachedImage& icon = GetCachedImage(icons_[index]);
    TRY(ShowOnce(Rect{row.X, row.Y, area_.IconColumn, row.Height}.Centered(icon.Extent()).Origin(), icon));
  }
  return DrawTextEllipsis(
      {row.X + area_.IconColumn, row.Y, row.Width - area_.IconColumn, row.Height}, items_[index],
      {.Font = gScreen->BaseFont(), .Layout = TextFlag::Ellipsis, .Color = selected ? HighlightTextColor : TextColor});
}

}  // namespace tavrel
