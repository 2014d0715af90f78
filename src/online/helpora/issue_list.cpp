#include "online/helpora/issue_list.h"

#include "core/hii/strings.h"
#include "display/fonts/draw_text.h"
#include "display/layers/one_shots.h"
#include "online/helpora/layout.h"
#include "online/helpora/scrolled_rows.h"
#include "resources/artwork/helpora.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

Rect Inside() { return FormLayout->IssueList().Inset(FormLayout->TextInset); }

// One more line is kept for the dots that say that rows follow.
int VisibleLines() { return Inside().Height / FormLayout->LineHeight() - 1; }

}  // namespace

Status IssueList::Initialize() {
  const Rect bounds = FormLayout->IssueList();
  box_.Position = bounds.Origin();
  box_.Mix = MixOpaque;
  box_.SetPixels(TRY(RenderStyledBox(bounds.Extent(), FormLook::IssueList)));
  scrollbar_.Place({Inside().Right() - 1 - ScrollbarWidth, Inside().Y}, Inside().Height);
  for (int index = 0; Row & row : rows_) {
    row.Text = TRY(HiiGetString(gHiiHandle, IssueTable[index++].Text));
    row.Lines = TRY(WrapTextToPixelWidth(row.Text, FormLayout->Font, TextWidth()));
  }
  return Status::Success;
}

int IssueList::TextWidth() {
  return Inside().Width - FormLayout->ListIndent - ScrollbarWidth - FormLayout->ListScrollGap;
}

void IssueList::SetTop(int row) {
  ShowFrom(row);
  cursor_ = row;
}

Status IssueList::Draw() {
  box_.Raise();
  for (int row = top_; row < End(); ++row) TRY(DrawRow(row));
  if (End() < IssueCount) {
    const Point dots{box_.Bounds().Center().X, Inside().Y + VisibleLines() * FormLayout->LineHeight()};
    TRY(DrawTextAt(Rect::At(dots, {}), u"...", {FormLayout->Font, {}, FormLook::MoreRowsText}));
  }
  // As if every view held as many rows as the last, so that the thumb reaches the end together with the list.
  scrollbar_.SetRange(top_, IssueCount - TopFor(IssueCount - 1), IssueCount);
  return scrollbar_.Draw();
}

Response IssueList::HandleAction(Action& action) {
  if (action.Code() == Code::Cancel) return Close(std::nullopt);
  return action.IsPointer() ? HandlePointer(action) : HandleKey(action.Code());
}

int IssueList::LinesBetween(int first, int end) const {
  size_t lines = 0;
  for (int row = first; row < end; ++row) lines += rows_[row].Lines.size();
  return static_cast<int>(lines);
}

int IssueList::End() const {
  int end = top_ + 1;
  while (end < IssueCount && LinesBetween(top_, end + 1) <= VisibleLines()) ++end;
  return end;
}

int IssueList::TopFor(int last) const {
  int top = last;
  while (top > 0 && LinesBetween(top - 1, last + 1) <= VisibleLines()) --top;
  return top;
}

Rect IssueList::RowBounds(int row) const {
  const int line = FormLayout->LineHeight();
  return {Inside().X, Inside().Y + LinesBetween(top_, row) * line, TextWidth() + FormLayout->ListIndent - 1,
          LinesBetween(row, row + 1) * line};
}

// The cursor stays in view.
void IssueList::ShowFrom(int row) {
  top_ = std::clamp(row, 0, TopFor(IssueCount - 1));
  cursor_ = std::clamp(cursor_, top_, End() - 1);
}

// The view follows.
void IssueList::MoveCursor(int row) {
  cursor_ = std::clamp(row, 0, IssueCount - 1);
  top_ = std::clamp(top_, TopFor(cursor_), cursor_);
}

// The cursor keeps its place in the view.
void IssueList::TurnPageTo(int top) {
  const int place = cursor_ - top_;
  ShowFrom(top);
  cursor_ = std::min(top_ + place, End() - 1);
}

Response IssueList::HandleKey(Code code) {
  switch (code) {
    case Code::Up:
    case Code::Decrease: MoveCursor(cursor_ - 1); break;
    case Code::Down:
    case Code::Increase: MoveCursor(cursor_ + 1); break;
    case Code::PageUp: TurnPageTo(TopFor(top_)); break;
    case Code::PageDown: TurnPageTo(End() - 1); break;
    case Code::Select: return IsIssueItem(cursor_) ? Close(cursor_) : Response::Ignored;
    default: return Response::Ignored;
  }
  return Response::Consumed;
}

Response IssueList::HandlePointer(Action& action) {
  const bool clicked = action.Code() == Code::Click;
  if (clicked && !action.PointsAt(box_.Bounds())) return Close(std::nullopt);
  if (Taken(ScrollRows(action, scrollbar_, box_.Bounds(), top_))) {
    ShowFrom(top_);
    return Response::Consumed;
  }
  for (int row = top_; row < End(); ++row) {
    if (!action.PointsAt(RowBounds(row))) continue;
    const bool moved = std::exchange(cursor_, row) != row;
    return clicked && IsIssueItem(row) ? Close(row) : ConsumedIf(moved);
  }
  return Response::Ignored;
}

Response IssueList::Close(std::optional<int> picked) {
  picked_ = picked;
  scrollbar_.Release();
  return Response::Finished;
}

Status IssueList::DrawRow(int row) const {
  const Rect bounds = RowBounds(row);
  const int indent = IsIssueItem(row) ? FormLayout->ListIndent : 0;
  TextStyle style{FormLayout->Font, {}, IsIssueItem(row) ? FormLook::LightText : FormLook::HeadingText};
  if (row == cursor_ && IsIssueItem(row)) {
    style.Color = FormLook::CursorText;
    TRY(CreateBoxLayer(bounds, FormLook::CursorBar));
    TRY(ShowOnce(bounds.Origin() + Point{0, FormLayout->TextInset}, GetCachedImage(*Art::HelporaCursor)));
  }
  Point position{bounds.X + indent, bounds.Y};
  for (const StringView line : rows_[row].Lines) {
    TRY(DrawTextAt(Rect::At(position, {}), line, style));
    position = {bounds.X + 2 * indent, position.Y + FormLayout->LineHeight()};
  }
  return Status::Success;
}

}  // namespace tavrel
