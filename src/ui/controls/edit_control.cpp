#include "ui/controls/edit_control.h"

#include "base/escapes.h"
#include "core/browser/refresh.h"
#include "display/layers/graphics_ui.h"

namespace tavrel {

PromptCodes ReadPromptCodes(const ControlRecord& question) {
  const String prompt = EnglishPrompt(question);
  PromptCodes codes;
  for (StringView rest = prompt; const auto directive = ParseEscapeDirective(rest); TakeTextUnit(rest)) {
    const uint32_t number = directive->Numbers.front();
    switch (directive->Letter) {
      case 'a': codes.Auto = number != 0; break;
      case 'f': codes.Decimals = number; break;
      case 'w': codes.WarnFrom = number != UINT32_MAX ? std::optional{number} : std::nullopt; break;
      case 's': codes.Masked = true; break;
      default: break;
    }
  }
  return codes;
}

void EditControl::SetFocus(bool focused) {
  Control::SetFocus(focused);
  field_.SetFocus(focused && !IsReadOnly());
}

Status EditControl::Draw() {
  if (field_.IsEditing()) return DrawFieldAlone();
  DrawPrompt();
  field_.Place(ValueArea());
  field_.Look.ThemeImage = true;
  field_.Look.Color.reset();
  TRY(ShowValue());
  if (IsGray()) field_.Look.Color = uefi::TextColor::LightGray;
  return field_.Draw();
}

Response EditControl::HandleAction(Action& action) {
  if (!field_.IsEditing() && RefreshIsDue(action)) return ConsumedIf(!IsError(RefreshControlValue(record_)));
  if (!field_.HasFocus()) return Response::Ignored;

  if (action.KeyCode() == ControlActionCode::Select) {
    field_.EndEdit();
    StoreText();
    return Response::Consumed;
  }
  if (action.IsKey()) return HandleKey(action);
  // A click elsewhere goes on to whatever it was meant for.
  if (action.PointerCode() == ControlActionCode::Click && !action.PointsAt(field_.Bounds())) Commit();
  return field_.HandleAction(action);
}

bool EditControl::Commit() {
  if (!field_.IsEditing()) return false;
  field_.EndEdit();
  StoreText();
  return true;
}

// The page is not drawn during an edit, so nobody else wipes the old text away.
Status EditControl::DrawFieldAlone() {
  auto background = TRY(Make<Layer>());
  TRY(CopyBackgroundTo(*background, field_.Bounds()));
  ShowOnce(std::move(background));
  return field_.Draw();
}

}  // namespace tavrel
