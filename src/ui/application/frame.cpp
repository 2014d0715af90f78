#include "ui/application/frame.h"

#include "display/layers/graphics_ui.h"
#include "display/layers/screen.h"
#include "display/pointer.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

struct ListMetrics {
  int InsetLeft;
  int InsetRight;
  int ScrollbarInset;
  int ScrollbarMargin;  // Half of it above, half below.
};
constexpr Themed<ListMetrics> Metrics{
    .FullHd = {.InsetLeft = 32, .InsetRight = 40, .ScrollbarInset = 5, .ScrollbarMargin = 42},
    .Basic = {.InsetLeft = 16, .InsetRight = 32, .ScrollbarInset = 6, .ScrollbarMargin = 32},
};
constexpr int ListMargin = 8;

Rect RowsArea() {
  const Rect& frame = Theme->Frames.ItemList;
  return {frame.X + Metrics->InsetLeft, frame.Y + ListMargin, frame.Width - Metrics->InsetLeft - Metrics->InsetRight,
          frame.Height - 2 * ListMargin};
}

}  // namespace

void Frame::SetControls(Controls controls) {
  const auto focusedBefore = std::exchange(focused_, std::nullopt);
  const bool sameShape = controls.size() == controls_.size();
  controls_ = std::move(controls);
  SizeControls();
  ShowFrom(sameShape ? first_ : 0);
  if (!sameShape || !focusedBefore || !SetFocus(*focusedBefore)) FocusInView(false);
}

void Frame::SizeControls() {
  for (const auto& control : controls_) control->SetDimensions({RowsArea().Width, gScreen->ItemHeight()});
}

Status Frame::Draw() {
  if (IsCapturing()) {
    Focused()->Draw();
    if (IsCapturing()) return Status::Success;
  }
  TRY(CreateFrameLayer(Theme->Frames.ItemList));

  // The conditions may have changed since the last time.
  needsScrollbar_ = controls_.size() > 1 && HeightOfRows(0, controls_.size()) > RowsArea().Height;
  ShowFrom(needsScrollbar_ ? first_ : 0);
  if (!focused_ || !IsInView(*focused_) || !Focused()->CanTakeFocus()) FocusInView(false);

  Point position = RowsArea().Origin();
  for (size_t index = first_; index < end_; ++index) {
    Control& control = *controls_[index];
    if (!control.IsShown()) continue;
    control.SetPosition(position);
    control.Draw();
    position.Y += control.Bounds().Height;
  }
  if (needsScrollbar_) DrawScrollbar();
  return Status::Success;
}

Response Frame::OfferToControls(Action& action) {
  if (action.IsTicks() && !IsCapturing()) {
    Response response = Response::Ignored;
    for (const auto& control : controls_) response = std::max(response, control->HandleAction(action));
    return response;
  }
  if (action.IsKey()) scrollbar_.Release();
  return focused_ && !IsDragging() ? Focused()->HandleAction(action) : Response::Ignored;
}

Response Frame::HandleAction(Action& action) {
  if (controls_.empty()) return Response::Ignored;
  if (action.IsKey()) return HandleKey(action.Code());
  if (!action.IsPointer()) return Response::Ignored;

  const Response bar = needsScrollbar_ ? scrollbar_.HandleAction(action) : Response::Ignored;
  if (bar == Response::Finished) {
    const auto [what, offset] = scrollbar_.Request();
    if (what == ScrollRequest::ShowFrom) {
      ScrollToOffset(offset);
    } else {
      MoveFocus(what == ScrollRequest::LineUp);
    }
  }
  if (Taken(bar)) return Response::Consumed;
  if (action.Pointer.Wheel != 0) return HandleWheel(action);
  return action.Code() == Code::Click ? HandleClick(action) : Response::Ignored;
}

void Frame::FocusFirst() {
  ShowFrom(0);
  FocusInView(false);
}

void Frame::FocusQuestion(QuestionId id) {
  const auto* found = FindIf(controls_, [&](const auto& control) { return control->Record().Id == id; });
  if (found == nullptr) return;
  const size_t index = found - controls_.begin();
  if (SetFocus(index) && !IsInView(index)) ShowUpTo(index + 1);
}

int Frame::HeightOf(size_t index) const { return controls_[index]->IsShown() ? controls_[index]->Bounds().Height : 0; }

int Frame::HeightOfRows(size_t first, size_t end) const {
  int height = 0;
  for (size_t index = first; index < end; ++index) height += HeightOf(index);
  return height;
}

void Frame::ShowFrom(size_t first) {
  first_ = end_ = std::min(first, controls_.size());
  for (int used = 0; end_ < controls_.size(); ++end_) {
    const int height = HeightOf(end_);
    if (used > 0 && height > 0 && used + height > RowsArea().Height) return;
    used += height;
  }
  // No room is left empty below the last row while there are rows above the view.
  if (first_ > 0) ShowUpTo(end_);
}

void Frame::ShowUpTo(size_t end) {
  first_ = end_ = end;
  for (int used = 0; first_ > 0; --first_) {
    const int height = HeightOf(first_ - 1);
    if (used > 0 && height > 0 && used + height > RowsArea().Height) return;
    used += height;
  }
  ShowFrom(0);
}

// To the row whose top is nearest.
void Frame::ScrollToOffset(int offset) {
  if (offset + HeightOfRows(first_, end_) >= HeightOfRows(0, controls_.size())) return ShowUpTo(controls_.size());
  size_t index = 0;
  for (int top = 0; index < controls_.size() && top + HeightOf(index) / 2 < offset; ++index) top += HeightOf(index);
  ShowFrom(index);
}

bool Frame::SetFocus(size_t index) {
  if (index >= controls_.size() || !controls_[index]->CanTakeFocus()) return false;
  if (focused_ == index) return true;
  ClearFocus();
  focused_ = index;
  Focused()->SetFocus(true);
  return true;
}

void Frame::ClearFocus() {
  if (focused_) Focused()->SetFocus(false);
  focused_.reset();
}

void Frame::FocusInView(bool fromBottom) {
  for (size_t step = 0; step < end_ - first_; ++step) {
    if (SetFocus(fromBottom ? end_ - 1 - step : first_ + step)) return;
  }
  ClearFocus();
}

// To the next row in view that takes it. Without one the view moves on by a row, so that plain text can be read too.
bool Frame::MoveFocus(bool up) {
  const auto next = [up](size_t index) { return up ? index - 1 : index + 1; };
  size_t index = focused_ ? next(*focused_) : up ? first_ - 1 : end_;
  for (; IsInView(index); index = next(index)) {
    if (SetFocus(index)) return true;
  }
  while (index < controls_.size() && HeightOf(index) == 0) index = next(index);
  if (index >= controls_.size()) return false;

  up ? ShowFrom(index) : ShowUpTo(index + 1);
  if (!SetFocus(index) && focused_ && !IsInView(*focused_)) ClearFocus();
  return true;
}

void Frame::PageUp() {
  if (first_ > 0) ShowUpTo(first_);
  FocusInView(false);
}

void Frame::PageDown() {
  if (end_ < controls_.size()) ShowFrom(end_);
  FocusInView(true);
}

Response Frame::HandleKey(Code code) {
  switch (code) {
    case Code::Up:
    case Code::Down: return ConsumedIf(MoveFocus(code == Code::Up));
    case Code::PageUp: PageUp(); break;
    case Code::PageDown: PageDown(); break;
    case Code::Home: FocusFirst(); break;
    case Code::End:
      ShowUpTo(controls_.size());
      FocusInView(true);
      break;
    default: return Response::Ignored;
  }
  return Response::Consumed;
}

// The pointer follows the focus, so that a click then operates that row.
Response Frame::HandleWheel(Action& action) {
  const int wheel = action.Pointer.Wheel;
  for (int step = 0; step != wheel && MoveFocus(wheel < 0);) step += wheel < 0 ? -1 : 1;
  if (!focused_) return Response::Consumed;
  Focused()->SetPosition(RowsArea().Origin() + Point{0, HeightOfRows(first_, *focused_)});
  PointerMoveTo(Focused()->PointerRest());
  return Response::Consumed;
}

Response Frame::HandleClick(Action& action) {
  for (size_t index = first_; index < end_; ++index) {
    if (!action.PointsAt(controls_[index]->Bounds()) || !SetFocus(index)) continue;
    return Focused()->ActsOnFirstClick() ? Response::Finished : Response::Consumed;
  }
  return Response::Ignored;
}

void Frame::DrawScrollbar() {
  const Rect& frame = Theme->Frames.ItemList;
  scrollbar_.Place({RowsArea().Right() + Metrics->ScrollbarInset, frame.Y + Metrics->ScrollbarMargin / 2},
                   frame.Height - Metrics->ScrollbarMargin);
  scrollbar_.SetRange(HeightOfRows(0, first_), HeightOfRows(first_, end_), HeightOfRows(0, controls_.size()));
  scrollbar_.Draw();
}

}  // namespace tavrel
