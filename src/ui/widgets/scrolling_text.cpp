/*
 * Wraps a text to its area and draws the lines from firstLine_ on, as two columns when
 * FindSecondColumn finds room for them. SetText wraps its own copy of the text and starts again at
 * the top, Draw hands the current range to the scrollbar, and HandleAction turns its requests,
 * keys and the wheel into ScrollTo. The scrollbar's hit tests thus use the range of the last Draw.
 */
#include "ui/widgets/scrolling_text.h"

#include "display/fonts/draw_text.h"
#include "display/fonts/measure.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

constexpr StringView LabelEnd = u":  ";

// Keeps the colon: "Fan:  on" gives "Fan:". Without a separator, npos + 1 wraps to 0 and the label
// is empty.
StringView LabelOf(StringView row) { return row.substr(0, row.find(LabelEnd) + 1); }
StringView EntryOf(StringView row) { return row.substr(row.find_first_not_of(u' ', LabelOf(row).size())); }

// Where the entry that is furthest to the left begins, so that no line gets longer than it was measured.
std::optional<int> FindSecondColumn(TextLines lines, FontSize font) {
  std::optional<int> column;
  int widestLabel = 0;
  for (const StringView line : lines) {
    // One such line rules out the table. A line that ends in a space may have nothing after its
    // label, and EntryOf needs a character to find.
    if (!line.contains(LabelEnd) || line.ends_with(u' ')) return std::nullopt;
    const int start = GetStringPixelWidth(line, font) - GetStringPixelWidth(EntryOf(line), font);
    column = std::min(column.value_or(start), start);
    widestLabel = std::max(widestLabel, GetStringPixelWidth(LabelOf(line), font));
  }
  // An empty optional compares less than any number, so no lines means no table. Entries starting
  // at 80 and 74 give column 74, which is refused if a label is 74 wide or more.
  return column > widestLabel ? column : std::nullopt;
}

}  // namespace

Status ScrollingText::SetText(const Rect& area, StringView text) {
  // text_ is already set when wrapping fails, so without the check for lines the same call again
  // would report success with nothing to show.
  if (area == area_ && text_ == text && !lines_.empty()) return Status::Success;
  lines_.Clear();
  firstLine_ = 0;
  area_ = area;
  text_ = TRY(String::From(text));
  lines_ = TRY(WrapTextToPixelWidth(text_, gScreen->BaseFont(), area.Width));
  if (Scrolls()) lines_ = TRY(WrapTextToPixelWidth(text_, gScreen->BaseFont(), area.Width - ScrollbarWidth));
  secondColumn_ = FindSecondColumn(lines_, gScreen->BaseFont());
  scrollbar_.Place({area.Right() - ScrollbarWidth, area.Y}, area.Height);
  return Status::Success;
}

Status ScrollingText::Draw() {
  const TextLines rest = std::span{lines_}.subspan(firstLine_);
  Rect area = area_;
  if (Scrolls()) {
    area.Width -= ScrollbarWidth;
    scrollbar_.SetRange(firstLine_, static_cast<int>(VisibleLines()), static_cast<int>(lines_.size()));
    scrollbar_.Draw();
  }
  if (rest.empty()) return Status::Success;
  const TextLines shown = rest.first(std::min(rest.size(), VisibleLines()));
  if (secondColumn_) return DrawTable(area, shown);
  return DrawFormattedText(area, shown,
                           {.Font = gScreen->BaseFont(), .Layout = {TextFlag::Wrap, TextFlag::Top}, .Color = Color});
}

Response ScrollingText::HandleAction(Action& action) {
  if (!Scrolls()) return Response::Ignored;
  // The scrollbar goes first but ignores the wheel, which is then handled below.
  const Response bar = scrollbar_.HandleAction(action);
  if (bar == Response::Finished) {
    ScrollTo(scrollbar_.Request().AppliedTo(firstLine_));
  } else if (action.KeyCode() == ControlActionCode::Up) {
    ScrollTo(firstLine_ - 1);
  } else if (action.KeyCode() == ControlActionCode::Down) {
    ScrollTo(firstLine_ + 1);
  } else if (action.PointsAt(area_) && action.Pointer.Wheel != 0) {
    ScrollTo(firstLine_ + action.Pointer.Wheel);
  } else {
    return bar;
  }
  return Response::Consumed;
}

size_t ScrollingText::VisibleLines() const { return std::max(area_.Height / gScreen->ItemHeight(), 1); }

Status ScrollingText::DrawTable(const Rect& area, TextLines rows) const {
  const TextStyle style{.Font = gScreen->BaseFont(), .Color = Color};
  Point corner = area.Origin();
  for (const StringView row : rows) {
    TRY(DrawFormattedText(Rect::At(corner, {}), LabelOf(row), style));
    TRY(DrawFormattedText(Rect::At(corner + Point{*secondColumn_, 0}, {}), EntryOf(row), style));
    corner.Y += gScreen->ItemHeight();
  }
  return Status::Success;
}

void ScrollingText::ScrollTo(int line) {
  // The difference is unsigned and would wrap if fewer lines existed than fit; HandleAction
  // returns early in that case.
  firstLine_ = std::clamp(line, 0, static_cast<int>(lines_.size() - VisibleLines()));
}

}  // namespace tavrel
