#include "ui/application/page_path.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "display/fonts/draw_text.h"
#include "display/fonts/measure.h"
#include "display/fonts/segments.h"
#include "display/layers/graphics_ui.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

struct PathMetrics {
  Point BackButton;
  int Gap;
  int Width;
};
constexpr Themed<PathMetrics> Metrics{.FullHd = {.BackButton = {40, 170}, .Gap = 24, .Width = 1350},
                                      .Basic = {.BackButton = {16, 120}, .Gap = 16, .Width = 760}};

}  // namespace

PagePath::PagePath() {
  backButton_.SetImages(Theme->Images.Back);
  backButton_.SetPosition(Metrics->BackButton);
}

// When it does not fit, the page's own name stays whole and the way to it is cut.
Status PagePath::SetNames(std::span<const String> names) {
  path_ = {};
  if (names.size() < 2) return Status::Success;
  String head;
  for (const String& name : names.first(names.size() - 1)) {
    if (!head.empty()) TRY(head.Append(u'\\'));
    TRY(head.Append(WithoutPadding(TRY(JoinWrappedLines(name)))));
  }
  const String last = TRY(Format(u"\\%s", WithoutPadding(TRY(JoinWrappedLines(names.back())))));
  const FontSize font = gScreen->BaseFont();
  path_ = TRY(CutWithEllipsis(head, font, Metrics->Width - GetStringPixelWidth(last, font)));
  return path_.Append(last);
}

Status PagePath::Draw() {
  if (!background_.IsOnScreen()) TRY(CopyBackgroundTo(background_, backButton_.Bounds().Union(TextArea())));
  background_.Raise();
  if (path_.empty()) return Status::Success;
  backButton_.Draw();
  return DrawTextEllipsis(TextArea(), path_, {.Font = gScreen->BaseFont(), .Layout = TextFlag::Ellipsis});
}

Response PagePath::HandleAction(Action& action) {
  if (path_.empty() || !action.IsPointer()) return Response::Ignored;
  // A button held down repeats, which would climb a page with every tick: a press goes back once.
  if (action.Code() == ControlActionCode::Hold && action.PointsAt(backButton_.Bounds())) return Response::Consumed;
  return backButton_.HandleAction(action);
}

Rect PagePath::TextArea() const {
  const Rect button = backButton_.Bounds();
  const int height = gScreen->ItemHeight();
  return {button.Right() + Metrics->Gap, button.Y + (button.Height - height) / 2, Metrics->Width, height};
}

}  // namespace tavrel
