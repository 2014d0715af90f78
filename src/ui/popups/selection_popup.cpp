#include "ui/popups/selection_popup.h"

#include "core/hii/strings.h"
#include "display/fonts/draw_text.h"
#include "display/fonts/measure.h"
#include "display/layers/screen.h"
#include "resources/string_ids.h"
#include "ui/graphics_session.h"

namespace tavrel {
namespace {

constexpr int NarrowestText = 272;
constexpr int TextRoom = 32;
constexpr int MessageRows = 2;
constexpr Point MessageOffset{8, 24};

}  // namespace

SelectionPopup::SelectionPopup(String title, List<String> items, NoLayout)
    : PopupList{std::move(title), std::move(items)} {
  if (!items_.empty()) return;
  title_ = ProgramString(Str::Information);
  message_ = ProgramString(Str::NoBootDevice);
}

SelectionPopup::SelectionPopup(String title, List<String> items)
    : SelectionPopup{std::move(title), std::move(items), NoLayout{}} {
  const auto [side, top, bottom] = ListMargins();
  const int line = gScreen->ItemHeight();
  const int rowHeight = line + Theme->Row.Spacing;
  const Size list = ListExtent(rowHeight);
  // One long item must not push the beginnings of all the rows off the screen.
  const int width = std::min(list.Width + 2 * side, gScreen->Bounds().Width - 2 * side);
  CenterOnScreen({std::max(width, WidthForTitle(title_)), list.Height + top + line + bottom});
  PlaceRows(Bounds().Origin() + Point{side, top + line}, Bounds().Width - 2 * side - ScrollbarRoom(), rowHeight);
}

Status SelectionPopup::Draw() {
  TRY(PopupList::Draw());
  return DrawTextAt(Rect::At(RowBounds(0).Origin() + MessageOffset, {}), message_, {.Font = gScreen->BaseFont()});
}

Size SelectionPopup::ListExtent(int rowHeight) const {
  if (items_.empty()) return {GetStringPixelWidth(message_, gScreen->BaseFont()) + TextRoom, MessageRows * rowHeight};
  return {std::max(WidestItem(), NarrowestText) + TextRoom + ScrollbarRoom(),
          static_cast<int>(VisibleRows()) * rowHeight};
}

Result<size_t> ShowSelectionPopup(HiiHandle strings, StringId title, std::span<const SelectionItem> items,
                                  Opened opened) {
  List<String> texts;
  List<size_t> indexes;
  for (size_t index = 0; index < items.size(); ++index) {
    if (items[index].Flag == SelectionItem::LeftOut) continue;
    TRY(texts.Append(GetHiiStringSafe(strings, items[index].Text)));
    TRY(indexes.Append(index));
  }
  auto heading = title != NoString && !texts.empty() ? HiiGetString(strings, title) : String{};
  if (!heading) return Status::OutOfResources;

  const BorrowedScreen screen;
  TRY(screen.Started());
  const auto popup = TRY(Make<SelectionPopup>(std::move(*heading), std::move(texts)));
  TRY(RunModal(*popup, opened));
  const auto row = popup->Choice();
  if (!row) return Status::Aborted;
  return indexes[*row];
}

}  // namespace tavrel
