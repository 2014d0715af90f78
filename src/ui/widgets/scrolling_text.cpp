#include "ui/widgets/scrolling_text.h"

#include "display/fonts/draw_text.h"
#include "display/fonts/measure.h"
#include "display/layers/screen.h"

namespace tavrel {

Status ScrollingText::SetText(const Rect& area, StringView text) {
  if (area == area_ && text_ == text && !lines_.empty()) return Status::Success;
  lines_.Clear();
  firstLine_ = 0;
  area_ = area;
  text_ = TRY(String::From(text));
  lines_ = TRY(WrapTextToPixelWidth(text_, gScreen->BaseFont(), area.Width));
  if (Scrolls()) lines_ = TRY(WrapTextToPixelWidth(text_, gScreen->BaseFont(), area.Width - ScrollbarWidth));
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
  return DrawFormattedText(area, rest.first(std::min(rest.size(), VisibleLines())),
                           {.Font = gScreen->BaseFont(), .Layout = {TextFlag::Wrap, TextFlag::Top}, .Color = Color});
}

Response ScrollingText::HandleAction(Action& action) {
  if (!Scrolls()) return Response::Ignored;
  const Response bar = scrollbar_.HandleAction(action);
  if (bar == Response::Finished) {
    const auto [what, first] = scrollbar_.Request();
    ScrollTo(what == ScrollRequest::ShowFrom ? first : firstLine_ + (what == ScrollRequest::LineUp ? -1 : 1));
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

void ScrollingText::ScrollTo(int line) {
  firstLine_ = std::clamp(line, 0, static_cast<int>(lines_.size() - VisibleLines()));
}

}  // namespace tavrel
