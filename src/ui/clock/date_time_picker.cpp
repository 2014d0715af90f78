#include "ui/clock/date_time_picker.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "resources/string_ids.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

struct PickerMetrics {
  Size Margins;
  int ExtraWidth;
};
constexpr Themed<PickerMetrics> Metrics{.FullHd = {.Margins = {64, 96}, .ExtraWidth = 32},
                                        .Basic = {.Margins = {32, 70}, .ExtraWidth = 16}};

constexpr int PanelGap = 20;
constexpr int ButtonGap = 16;

StringId ButtonText(PickerField button) {
  return button == PickerField::Ok ? Str::Ok : button == PickerField::Cancel ? Str::Cancel : Str::Apply;
}

}  // namespace

DateTimePicker::DateTimePicker(String title, PickerMode mode) : editor_{mode} {
  title_ = std::move(title);
  editor_.FollowClock();
  for (auto& [field, face] : Buttons()) {
    face.SetImages(Theme->Images.MessageButton);
    face.SetText(ProgramString(ButtonText(field)));
  }
  LayOut();
}

Status DateTimePicker::Draw() {
  TRY(PopupWindow::Draw());
  calendar_.Draw();
  clock_.Draw();
  for (auto& [field, face] : Buttons()) {
    face.SetFocus(editor_.Focus() == field);
    face.Draw();
  }
  return Status::Success;
}

Response DateTimePicker::HandleAction(Action& action) {
  if (action.IsTicks()) return ConsumedIf(editor_.FollowClock());
  if (action.Code() == ControlActionCode::Cancel) return Response::Finished;
  return action.IsKey() ? HandleKey(action) : HandlePointer(action);
}

void DateTimePicker::LayOut() {
  const auto [side, top] = Metrics->Margins;
  const Size calendar = calendar_.Extent();
  SetBounds(CenteredBesideHelp(
      {calendar.Width + clock_.NeededWidth() + PanelGap + Metrics->ExtraWidth + 2 * side, calendar.Height + 2 * top}));
  const Rect panels{Bounds().X + side, Bounds().Y + top, Bounds().Width - 2 * side, calendar.Height};
  calendar_.SetPosition(panels.Origin());
  clock_.SetBounds({panels.Right() - clock_.NeededWidth(), panels.Y, clock_.NeededWidth(), panels.Height});

  const Size button = buttons_.front().Face.Bounds().Extent();
  const int pitch = button.Width + ButtonGap;
  Point position{panels.Right() + ButtonGap - static_cast<int>(Buttons().size()) * pitch,
                 (panels.Bottom() + Panel().Bottom() - button.Height) / 2};
  for (Button& each : Buttons()) {
    each.Face.SetPosition(position);
    position.X += pitch;
  }
}

// Enter goes to the button with the focus, never to one that the pointer happens to rest on.
Response DateTimePicker::HandleKey(Action& action) {
  for (Button& button : Buttons()) button.Face.SetHovered(false);
  if (action.Code() == ControlActionCode::Select && editor_.Focus() >= PickerField::Ok) return Press(editor_.Focus());
  return ConsumedIf(editor_.HandleKey(action.Code(), action.Key.Character));
}

Response DateTimePicker::HandlePointer(Action& action) {
  // Nothing here has a use for a double click, and who clicks an arrow quickly wants every click to count.
  if (action.Pointer.Button == PointerEvent::DoubleClick) action.Pointer.Button = PointerEvent::Click;
  Response response =
      std::max({PopupWindow::HandleAction(action), calendar_.HandleAction(action), clock_.HandleAction(action)});
  for (auto& [field, face] : Buttons()) {
    const Response button = face.HandleAction(action);
    response = std::max(response, button == Response::Finished ? Press(field) : button);
  }
  return response;
}

Response DateTimePicker::Press(PickerField button) {
  if (button == PickerField::Cancel) return Response::Finished;
  editor_.SetFocus(button);
  if (!editor_.IsAlarm() && !SetClock()) return Response::Consumed;
  if (button == PickerField::Apply) {
    editor_.ResumeFollowing();
    return Response::Consumed;
  }
  choice_ = editor_.Time();
  return Response::Finished;
}

// Many clocks know fewer years than the picker does.
bool DateTimePicker::SetClock() {
  editor_.FollowClock();
  const Status status = gRT->SetTime(&editor_.Time());
  if (!IsError(status)) return true;
  std::ignore =
      ShowOutcomeBox(ProgramString(Str::Error), Format(ProgramString(Str::SetClockFailed), status).ValueOr({}));
  return false;
}

}  // namespace tavrel
