#include "ui/popups/popup_list.h"

#include "display/fonts/draw_text.h"
#include "display/fonts/measure.h"
#include "display/layers/one_shots.h"
#include "display/layers/screen.h"
#include "display/pointer.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

constexpr Pixel SelectionColor = 0x1897A3;
constexpr int TextInset = 4;
constexpr int NarrowestText = 360;
constexpr int TextRoom = 40;
constexpr int RoomForScrollbar = 24;
constexpr int ScrollbarGap = 3;
constexpr int GapToItemList = 8;

}  // namespace

PopupList::PopupList(String title, List<String> items) : items_{std::move(items)} { title_ = std::move(title); }

PopupList::PopupList(String title, List<String> items, size_t selected)
    : PopupList{std::move(title), std::move(items)} {
  const auto [side, top, bottom] = ListMargins();
  const int line = gScreen->ItemHeight();
  const int rowHeight = line + Theme->Row.Spacing;
  const int barRoom = ScrollbarRoom();
  const int width =
      std::max(std::max(WidestItem(), NarrowestText) + TextRoom + barRoom + 2 * side, WidthForTitle(title_));

  Rect window = CenteredBesideHelp({width, static_cast<int>(VisibleRows()) * rowHeight + top + bottom + line});
  window.Y = std::max(window.Y, Theme->Frames.ItemList.Y + GapToItemList);
  SetBounds(window);
  PlaceRows(Bounds().Origin() + Point{side, top + line}, Bounds().Width - 2 * side - barRoom, rowHeight);
  Select(static_cast<ptrdiff_t>(selected));
}

Status PopupList::Draw() {
  TRY(PopupWindow::Draw());
  return DrawRows();
}

Status PopupList::DrawRows() {
  if (HasScrollbar()) {
    scrollbar_.SetRange(static_cast<int>(firstVisible_), static_cast<int>(VisibleRows()),
                        static_cast<int>(items_.size()));
    scrollbar_.Draw();
  }
  for (size_t row = 0; row < VisibleRows(); ++row) DrawRow(firstVisible_ + row);
  return Status::Success;
}

Response PopupList::HandleAction(Action& action) {
  const Response window = PopupWindow::HandleAction(action);
  if (window == Response::Finished || action.Code() == Code::Cancel) return Cancel();
  if (action.IsKey()) return HandleKey(action.Code());
  return action.IsPointer() ? std::max(HandlePointer(action), window) : Response::Ignored;
}

void PopupList::MoveSelectedItem(bool up) {
  const size_t from = selected_;
  Select(static_cast<ptrdiff_t>(from) + (up ? -1 : 1));
  if (selected_ != from) std::swap(items_[from], items_[selected_]);
}

const PopupList::Margins& PopupList::ListMargins() {
  static constexpr Themed<Margins> Values{.FullHd = {.Side = 32, .Top = 38, .Bottom = 24},
                                          .Basic = {.Side = 16, .Top = 24, .Bottom = 16}};
  return *Values;
}

int PopupList::ScrollbarRoom() const { return HasScrollbar() ? RoomForScrollbar : 0; }

int PopupList::WidestItem() const {
  int widest = 0;
  for (const String& item : items_) widest = std::max(widest, GetStringPixelWidth(item, gScreen->BaseFont()));
  return widest;
}

void PopupList::PlaceRows(Point corner, int width, int rowHeight, std::optional<int> scrollbarLeft) {
  rowHeight_ = rowHeight;
  rows_ = Rect::At(corner, {width, static_cast<int>(VisibleRows()) * rowHeight});
  scrollbar_.Place({scrollbarLeft.value_or(rows_.Right() + ScrollbarGap), rows_.Y}, rows_.Height);
}

void PopupList::Select(ptrdiff_t index) {
  if (items_.empty()) return;
  selected_ = std::clamp<ptrdiff_t>(index, 0, std::ssize(items_) - 1);
  firstVisible_ = std::min(firstVisible_, selected_);
  if (selected_ >= firstVisible_ + VisibleRows()) firstVisible_ = selected_ + 1 - VisibleRows();
}

Rect PopupList::RowBounds(size_t index) const {
  return {rows_.X, rows_.Y + static_cast<int>(index - firstVisible_) * rowHeight_, rows_.Width, rowHeight_};
}

Status PopupList::DrawRow(size_t index) const {
  const Rect row = RowBounds(index);
  if (index == selected_ && focused_) TRY(CreateBoxLayer(row, {.Style = BoxStyle::Solid, .Outline = SelectionColor}));
  return DrawFormattedText({row.X + TextInset, row.Y, row.Width - 2 * TextInset, row.Height}, items_[index],
                           {.Font = gScreen->BaseFont(), .Layout = TextFlag::Ellipsis});
}

Response PopupList::HandleKey(Code code) {
  scrollbar_.Release();
  const auto at = static_cast<ptrdiff_t>(selected_);
  const auto page = static_cast<ptrdiff_t>(VisibleRows()) - 1;
  switch (code) {
    case Code::Up: Select(at - 1); break;
    case Code::Down: Select(at + 1); break;
    case Code::PageUp: Select(at - page); break;
    case Code::PageDown: Select(at + page); break;
    case Code::Select: return items_.empty() ? Cancel() : Response::Finished;
    default: return Response::Ignored;
  }
  return Response::Consumed;
}

Response PopupList::HandlePointer(Action& action) {
  const Response bar = HasScrollbar() ? scrollbar_.HandleAction(action) : Response::Ignored;
  if (bar == Response::Finished) {
    Scroll(scrollbar_.Request());
  } else if (action.Pointer.Wheel != 0) {
    Select(static_cast<ptrdiff_t>(selected_) + action.Pointer.Wheel);
    PointerMoveTo(RowBounds(selected_).Center());
  } else if (action.PointsAt(rows_) && (action.Code() == Code::Click || action.Code() == Code::PointerMoved)) {
    const size_t row = firstVisible_ + (action.Pointer.Position.Y - rows_.Y) / rowHeight_;
    const bool changed = std::exchange(selected_, row) != row || !focused_;
    focused_ = true;
    return action.Code() == Code::Click ? Response::Finished : std::max(ConsumedIf(changed), bar);
  } else {
    return bar;
  }
  focused_ = true;
  return Response::Consumed;
}

void PopupList::Scroll(ScrollRequest request) {
  if (request.What == ScrollRequest::ShowFrom) {
    firstVisible_ = request.First;
    selected_ = std::clamp(selected_, firstVisible_, firstVisible_ + VisibleRows() - 1);
  } else {
    const size_t step = request.What == ScrollRequest::LineDown ? 1 : items_.size() - 1;
    Select(static_cast<ptrdiff_t>((selected_ + step) % items_.size()));
  }
}

Response PopupList::Cancel() {
  cancelled_ = true;
  return Response::Finished;
}

}  // namespace tavrel
