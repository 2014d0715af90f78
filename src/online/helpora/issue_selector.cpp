#include "online/helpora/issue_selector.h"

#include "core/hii/strings.h"
#include "display/fonts/measure.h"
#include "online/helpora/layout.h"
#include "resources/artwork/helpora.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

Result<Bitmap> RenderButton(const BoxLook& look, const Guid& iconFile) {
  Bitmap pixels = TRY(RenderStyledBox(FormLayout->IssueButton().Extent(), look));
  const CachedImage& icon = GetCachedImage(iconFile);
  BlendRectToBuffer(pixels, {pixels.Width - icon.Width - 1, (pixels.Height - icon.Height) / 2}, icon);
  return pixels;
}

}  // namespace

Status IssueSelector::Initialize() {
  Bitmap normal = TRY(RenderButton(FormLook::IssueButton, Art::HelporaIssues->Normal));
  button_.SetOwnImages(std::move(normal),
                       TRY(RenderButton(FormLook::IssueButtonHighlighted, Art::HelporaIssues->Highlighted)));
  const Rect bounds = FormLayout->IssueButton();
  button_.SetPosition(bounds.Origin());
  button_.SetPalette({.Text = FormLook::LightText, .HighlightText = FormLook::LightText});
  button_.SetFont(FormLayout->Font);
  button_.SetTextPosition({FormLayout->IssueTextLeft, (bounds.Height - FormLayout->Font.Height) / 2});
  Choose(chosen_);
  return list_.Initialize();
}

Response IssueSelector::HandleAction(Action& action) {
  if (open_) return HandleListAction(action);
  switch (action.KeyCode()) {
    case Code::Up:
    case Code::Decrease: Step(-1); return Response::Consumed;
    case Code::Down:
    case Code::Increase: Step(1); return Response::Consumed;
    default: return Response::Ignored;
  }
}

Response IssueSelector::HandleListAction(Action& action) {
  const Response response = list_.HandleAction(action);
  if (response != Response::Finished) return response;
  open_ = false;
  if (action.IsKey()) stepFrom_ = 0;
  if (const auto row = list_.Picked()) Choose(IssueTable[*row].Text);
  return Response::Consumed;
}

// Above the first item there is only its heading, and the choice stays.
void IssueSelector::Step(int direction) {
  static_assert(IsIssueItem(IssueCount - 1));
  do {
    stepFrom_ = std::clamp(stepFrom_ + direction, 0, IssueCount - 1);
  } while (stepFrom_ > 0 && !IsIssueItem(stepFrom_));
  if (IsIssueItem(stepFrom_)) Choose(IssueTable[stepFrom_].Text);
  list_.SetTop(stepFrom_);
}

void IssueSelector::Choose(StringId text) {
  chosen_ = text;
  button_.SetText(CutWithEllipsis(ProgramString(text), FormLayout->Font, IssueList::TextWidth()).ValueOr({}));
}

}  // namespace tavrel
