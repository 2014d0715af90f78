#include "ui/controls/submenu.h"

#include "core/browser/callbacks.h"
#include "core/expressions/condition_target.h"
#include "core/forms/links.h"
#include "core/hii/language_codes.h"
#include "core/hii/strings.h"
#include "display/fonts/draw_text.h"
#include "display/layers/one_shots.h"
#include "display/layers/screen.h"
#include "resources/string_ids.h"
#include "ui/application/application.h"
#include "ui/application/exit_actions.h"
#include "ui/controls/label_text.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

Guid FindSubmenuIcon(const ControlRecord& record) {
  const ThemeImages& images = Theme->Images;
  const auto key = IconKeyOf(HiiGetString(record.Hii, record.Help, FallbackLanguage).ValueOr({}));
  if (key.Error() != Status::NotFound) {
    // A help text names an icon by the file of its small version.
    const auto& keys = Theme.Basic.Images.SubmenuIcons;
    const size_t index = std::ranges::find(keys, key.ValueOr({})) - keys.begin();
    return index < keys.size() ? images.SubmenuIcons[index] : images.SubmenuAction;
  }
  const auto target = FindConditionTarget(record);
  if (target && target->Record->Flags.Has(GuidListFlag::ByKind) && target->Record->Kind == GuidListKind::ExitAction) {
    return images.SubmenuLinked;
  }
  return record.Flags.Has(ControlFlag::Callback) ? images.SubmenuAction : images.SubmenuPlain;
}

}  // namespace

Status SubmenuControl::Initialize() {
  icon_ = FindSubmenuIcon(record_);
  return Status::Success;
}

void SubmenuControl::SetDimensions(Size line) { Control::SetDimensions({Theme->Row.PromptWidth, line.Height}); }

Status SubmenuControl::Draw() { return DrawIconAndPrompt(icon_); }

Response SubmenuControl::HandleAction(Action& action) {
  if (action.IsTicks()) return ConsumedIf(RefreshIsDue(action));
  const bool clicked = action.PointerCode() == ControlActionCode::Click && action.PointsAt(bounds_);
  if (!focused_ || (!clicked && action.KeyCode() != ControlActionCode::Select)) return Response::Ignored;
  Follow();
  return Response::Consumed;
}

void SubmenuControl::Follow() const {
  // The driver is asked while this page still shows, for a feature page opens over it from the callback.
  if (record_.Flags.Has(ControlFlag::Callback)) {
    const PageNumber before = gApplication->CurrentPage;
    const Status answer = InvokeQuestionCallback(record_, uefi::BrowserAction::Changed);
    const bool refused = IsError(answer) && answer != Status::Unsupported;
    RequestPageRedraw();
    if (refused || gApplication->CurrentPage != before) return;
  }
  if (IsUnresolvedLink(record_)) {
    std::ignore = RunMessageBox({Str::NotFoundTitle, Str::LinkUnavailable});
    return;
  }
  gApplication->GoToPage(record_.Destination, record_.TargetQuestion);
  RunExitAction(record_);
}

}  // namespace tavrel
