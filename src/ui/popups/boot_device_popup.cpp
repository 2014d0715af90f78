#include "ui/popups/boot_device_popup.h"

#include "core/hii/strings.h"
#include "resources/string_ids.h"
#include "ui/popups/list_buttons.h"

namespace tavrel {
namespace {

constexpr int ButtonGap = 16;  // Between the two, and below them.

constexpr int RowsBelowHeader = 19;
constexpr int SeparatorAboveBottom = 32;  // Besides the buttons' height.

}  // namespace

BootDevicePopup::BootDevicePopup(List<String> names, size_t selected)
    : SelectionPopup{ProgramString(Str::SelectBootDevice), std::move(names), NoLayout{}} {
  const auto [side, top, bottom] = ListMargins();
  const Size list = ListExtent(Theme->Row.Height);
  const int buttonRow = SizeButtons(list.Width);
  CenterOnScreen({std::max(std::max(list.Width, buttonRow) + 2 * side, WidthForTitle(title_)),
                  top + RowsBelowHeader + list.Height + bottom + SeparatorAboveBottom + *ListButtonHeight});

  const Rect window = Bounds();
  PlaceRows(window.Origin() + Point{side, top + RowsBelowHeader}, window.Width - 2 * side - ScrollbarRoom(),
            Theme->Row.Height);
  Select(static_cast<ptrdiff_t>(selected));
  enterSetupButton_.SetPosition(
      {window.X + (window.Width - buttonRow) / 2, window.Bottom() - ButtonGap - *ListButtonHeight});
  defaultButton_.SetPosition({enterSetupButton_.Bounds().Right() + ButtonGap, enterSetupButton_.Bounds().Y});
  SetFocus(Focus::List);
}

Status BootDevicePopup::Draw() {
  TRY(SelectionPopup::Draw());
  enterSetupButton_.Draw();
  defaultButton_.Draw();
  clock_.Draw();
  return DrawListSeparator(Bounds(), *ListButtonHeight + SeparatorAboveBottom);
}

Response BootDevicePopup::HandleAction(Action& action) {
  if (action.IsTicks()) return clock_.HandleAction(action);
  const Response buttons = HandleButtons(action);
  if (buttons == Response::Finished || (Taken(buttons) && action.IsKey())) return buttons;

  const Response list = SelectionPopup::HandleAction(action);
  if (list == Response::Finished && Choice()) answer_ = BootDeviceAnswer::Entry;
  if (Taken(list) && (action.IsKey() || focused_)) SetFocus(Focus::List);
  return std::max(buttons, list);
}

// Answers with the width of both, and the gap between them.
int BootDevicePopup::SizeButtons(int listWidth) {
  const StringId second = items_.empty() ? Str::Reboot : Str::BootDefault;
  const int width = ListButtonWidth(Str::EnterSetup, second, listWidth);
  SetUpListButton(enterSetupButton_, Str::EnterSetup, width);
  SetUpListButton(defaultButton_, second, width);
  return 2 * width + ButtonGap;
}

// An empty list cannot have the focus.
void BootDevicePopup::SetFocus(Focus focus) {
  focus_ = focus == Focus::List && items_.empty() ? Focus::EnterSetup : focus;
  focused_ = focus_ == Focus::List;
  enterSetupButton_.SetFocus(focus_ == Focus::EnterSetup);
  defaultButton_.SetFocus(focus_ == Focus::Default);
}

// Keys go by the focus, never to a button that the pointer happens to rest on.
Response BootDevicePopup::HandleButtons(Action& action) {
  if (action.IsPointer()) {
    const Response first = enterSetupButton_.HandleAction(action);
    const Response second = defaultButton_.HandleAction(action);
    if (first == Response::Finished) return Press(Focus::EnterSetup);
    return second == Response::Finished ? Press(Focus::Default) : std::max(first, second);
  }
  if (action.KeyCode() == ControlActionCode::Select && focus_ != Focus::List) return Press(focus_);
  if (action.KeyCode() != ControlActionCode::NextField) return Response::Ignored;
  enterSetupButton_.SetHovered(false);
  defaultButton_.SetHovered(false);
  SetFocus(focus_ == Focus::List ? Focus::EnterSetup : focus_ == Focus::EnterSetup ? Focus::Default : Focus::List);
  return Response::Consumed;
}

Response BootDevicePopup::Press(Focus button) {
  if (button == Focus::EnterSetup) {
    answer_ = BootDeviceAnswer::EnterSetup;
  } else if (items_.empty()) {
    answer_ = BootDeviceAnswer::Reboot;
  }
  return Response::Finished;
}

}  // namespace tavrel
