#include "ui/controls/control.h"

#include "core/browser/callbacks.h"
#include "core/forms/question.h"
#include "core/hii/language_codes.h"
#include "core/hii/languages.h"
#include "core/hii/strings.h"
#include "core/setup_run.h"
#include "core/variables/question_value.h"
#include "display/fonts/draw_text.h"
#include "display/layers/one_shots.h"
#include "display/layers/screen.h"
#include "display/theme/theme.h"

namespace tavrel {

Status ReportQuestionValue(const ControlRecord& question, ByteSpan value) {
  // First, for the driver may answer the change by asking for a save.
  if (question.Flags.Has(ControlFlag::ResetRequired)) gResetRequired = true;
  const Status status = ChangeQuestionValue(question, value);
  if (question.Variable == FixedVariable::Language) ShowCurrentLanguage();
  return status;
}

String EnglishPrompt(const ControlRecord& question) {
  return HiiGetString(question.Hii, question.Prompt, FallbackLanguage).ValueOr({});
}

void ShowCurrentLanguage() {
  ReloadCurrentLanguage();
  ApplyLanguageFont();
  RequestPageRedraw();
}

void Control::SetDimensions(Size line) {
  bounds_ = Rect::At(bounds_.Origin(), {line.Width, line.Height + Theme->Row.Spacing + Theme->Row.Margin});
}

Point Control::PointerRest() const {
  constexpr int FromRightEdge = 40;
  return {bounds_.Right() - FromRightEdge, bounds_.Center().Y};
}

bool Control::IsShown() const {
  const ConditionResult condition = Condition();
  return condition == ConditionResult::Active || condition == ConditionResult::Gray;
}

String Control::Prompt() const { return GetHiiStringSafe(record_.Hii, record_.Prompt); }

bool Control::IsChosenBy(Action& action) const {
  const ControlActionCode code = action.Code();
  return focused_ && (code == ControlActionCode::Select || code == ControlActionCode::Click) &&
         (action.IsKey() || action.PointsAt(bounds_));
}

Rect Control::PromptArea() const {
  const RowMetrics& row = Theme->Row;
  return {bounds_.X, bounds_.Y + (bounds_.Height - row.Height) / 2, row.PromptWidth, row.Height};
}

Rect Control::ValueArea() const {
  const Rect prompt = PromptArea();
  return {prompt.Right() + Theme->Row.ValueGap, prompt.Y, Theme->Row.ValueWidth, prompt.Height};
}

Status Control::DrawPrompt() const {
  DrawRowMarker();
  const TextState state = IsGray() ? TextState::Disabled : focused_ ? TextState::Highlighted : TextState::Normal;
  return DrawTextWithState(PromptArea(), Prompt(), gScreen->BaseFont(), state);
}

Status Control::DrawIconAndPrompt(const Guid& icon) const {
  constexpr int IconInset = 4;
  constexpr int NarrowestIcon = 28;
  constexpr int IconGap = 8;
  const Rect row = PromptArea();
  const CachedImage& image = GetCachedImage(icon);
  DrawRowMarker();
  ShowOnce({row.X + IconInset, row.Centered(image.Extent()).Y}, image);

  const int indent = std::max(image.Width, NarrowestIcon) + IconGap;
  const Pixel color = focused_ ? HighlightTextColor : IsGray() ? DisabledTextColor : White;
  return DrawFormattedText({row.X + indent, row.Y, row.Width - indent, row.Height}, Prompt(),
                           {.Font = gScreen->BaseFont(), .Layout = TextFlag::Ellipsis, .Color = color});
}

Status Control::DrawRowMarker() const {
  const int left = Theme->Frames.ItemList.X;
  if (focused_ && !IsGray()) return ShowOnce({left, PromptArea().Y}, GetCachedImage(Theme->Images.RowFocus));
  return CreateHighlightLayer({left, bounds_.Y}, bounds_.Height);
}

Status Control::ReportEntry(ByteSpan value) const {
  return QuestionHolds(record_, value) ? Status::Success : ReportValue(value);
}

ByteSpan Control::InQuestionWidth(const uint64_t& value) const {
  return BytesOf(value).first(std::min(GetQuestionValueWidth(record_.Question), sizeof(value)));
}

bool Control::RefreshIsDue(const Action& action) {
  if (!action.IsTicks() || record_.RefreshInterval == 0 || ++refreshTicks_ < record_.RefreshInterval) return false;
  refreshTicks_ = 0;
  return true;
}

}  // namespace tavrel
