#include "board/guardel/grid.h"

#include <tuple>

#include "board/change_failure.h"
#include "core/hii/strings.h"
#include "display/graphics/console_graphics.h"
#include "display/layers/screen.h"
#include "resources/artwork/guardel.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

struct ButtonLayout {
  int Top;  // Below the page's top.
  int Gap;
  int TextSize;
};
constexpr Themed<ButtonLayout> Buttons{.FullHd = {.Top = 785, .Gap = 110, .TextSize = 38},
                                       .Basic = {.Top = 550, .Gap = 50, .TextSize = 26}};
constexpr int HighlightedTextGrowth = 3;

bool ScreenHasLayout() { return gScreenClass == ScreenClass::FullHd || gScreen->Extent() == BasicResolution; }

Status DrawButton(GraphicButton& button) {
  const int size = Buttons->TextSize + (button.IsHighlighted() ? HighlightedTextGrowth : 0);
  button.SetFont({size, size});
  return button.Draw();
}

}  // namespace

Status GuardelGrid::Initialize() {
  if (!ScreenHasLayout()) return Status::Unsupported;
  TRY(ShowIfChangeFailed(schedule_.Load()));
  SetTitle(ProgramString(Str::GuardelTitle));
  CreateButtons();
  return face_.Initialize(Bounds());
}

Status GuardelGrid::Draw() {
  TRY(PopupFrame::Draw());
  TRY(face_.Draw(schedule_));
  TRY(DrawButton(ok_));
  TRY(DrawButton(cancel_));
  return cursorShown_ && focus_ == Focus::Grid ? face_.DrawCursor(cursor_) : Status::Success;
}

Response GuardelGrid::HandleAction(Action& action) {
  if (action.IsTicks()) return Response::Ignored;
  const Response frame = PopupFrame::HandleAction(action);
  const Response ok = ok_.HandleAction(action);
  if (ok == Response::Finished) outcome_ = ShowIfChangeFailed(schedule_.Save());
  const Response buttons = std::max({frame, ok, cancel_.HandleAction(action)});
  if (buttons == Response::Finished || action.Code() == Code::Cancel) return Response::Finished;
  return std::max(buttons, action.IsKey() ? HandleKey(action.Code()) : HandlePointer(action));
}

void GuardelGrid::CreateButtons() {
  constexpr ButtonPalette Palette{.Text = 0xC8C8C8, .HighlightText = 0xFAFAFA};
  ok_.SetImages(*Art::GuardelOk);
  ok_.SetText(ProgramString(Str::Ok));
  ok_.SetPalette(Palette);
  cancel_.SetImages(*Art::GuardelCancel);
  cancel_.SetText(ProgramString(Str::Cancel));
  cancel_.SetPalette(Palette);
  ok_.SetPosition({Bounds().Center().X - Buttons->Gap / 2 - ok_.Bounds().Width, Bounds().Y + Buttons->Top});
  cancel_.SetPosition({ok_.Bounds().Right() + Buttons->Gap, ok_.Bounds().Y});
}

Response GuardelGrid::HandlePointer(Action& action) {
  const std::tuple before{focus_, cursor_, cursorShown_};
  const auto place = face_.PlaceAt(action.Pointer.Position);
  cursorShown_ = place.has_value();
  cursor_ = place.value_or(cursor_);
  // Only one button may be lit, as that is the one that Enter presses.
  if (place || ok_.IsHovered() || cancel_.IsHovered()) SetFocus(Focus::Grid);
  if (!place || action.Code() != Code::Click) return ConsumedIf(std::tuple{focus_, cursor_, cursorShown_} != before);
  schedule_.Click(cursor_);
  return Response::Consumed;
}

Response GuardelGrid::HandleKey(Code code) {
  if (code == Code::NextField) {
    SetFocus(focus_ == Focus::Cancel ? Focus::Grid : Focus(std::to_underlying(focus_) + 1));
  } else if (focus_ != Focus::Grid || !HandleGridKey(code)) {
    return Response::Ignored;
  }
  ok_.SetHovered(false);
  cancel_.SetHovered(false);
  cursorShown_ = true;
  return Response::Consumed;
}

bool GuardelGrid::HandleGridKey(Code code) {
  switch (code) {
    case Code::Left: cursor_ = cursor_.MovedSideways(-1); break;
    case Code::Right: cursor_ = cursor_.MovedSideways(1); break;
    case Code::Up: cursor_ = cursor_.MovedVertically(-1); break;
    case Code::Down: cursor_ = cursor_.MovedVertically(1); break;
    case Code::Select: schedule_.Enter(cursor_); break;
    default: return false;
  }
  return true;
}

void GuardelGrid::SetFocus(Focus focus) {
  focus_ = focus;
  ok_.SetFocus(focus == Focus::Ok);
  cancel_.SetFocus(focus == Focus::Cancel);
}

}  // namespace tavrel
