#include "ui/application/help_text.h"

#include "core/hii/strings.h"
#include "display/fonts/draw_text.h"
#include "ui/controls/label_text.h"

namespace tavrel {
namespace {

struct HelpMetrics {
  int Inset;
  int Top;
  int Height;
};
constexpr Themed<HelpMetrics> Metrics{.FullHd = {.Inset = 16, .Top = 394, .Height = 410},
                                      .Basic = {.Inset = 8, .Top = 256, .Height = 295}};

Rect TextArea() {
  const Rect& frame = Theme->Frames.HelpText;
  return {frame.X + Metrics->Inset, Metrics->Top, frame.Width - 2 * Metrics->Inset, Metrics->Height};
}

}  // namespace

Rect HelpTextColumn() {
  const Rect& frame = Theme->Frames.HelpText;
  return {frame.X + Metrics->Inset, frame.Y, frame.Width - 2 * Metrics->Inset, frame.Height};
}

void HelpText::Explain(const ControlRecord* record) {
  help_ = record != nullptr && record->Help != 0 ? GetHiiStringSafe(record->Hii, record->Help) : String{};
  text_.SetText(TextArea(), WithoutIconKey(help_));
}

Status HelpText::Draw() {
  if (DrawLabelGraphic(TextArea(), help_)) return Status::Success;
  text_.Color = Scrolls() && (focused_ || hovered_) ? HighlightTextColor : White;
  return text_.Draw();
}

Response HelpText::HandleAction(Action& action) {
  if (!action.IsPointer()) return focused_ ? text_.HandleAction(action) : Response::Ignored;
  const Response response = text_.HandleAction(action);
  const bool hovered = Scrolls() && (action.PointsAt(TextArea()) || text_.IsDragging());
  const bool changed = std::exchange(hovered_, hovered) != hovered;
  return std::max(response, ConsumedIf(changed && action.Pointer.Button == PointerEvent::None));
}

}  // namespace tavrel
