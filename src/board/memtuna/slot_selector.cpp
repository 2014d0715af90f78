#include "board/memtuna/slot_selector.h"

#include "display/fonts/draw_text.h"
#include "display/layers/one_shots.h"
#include "display/layers/screen.h"
#include "display/theme/palette.h"
#include "resources/artwork/memtuna.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

constexpr FontSize Font{16, 16};
constexpr int ArrowRoom = 22;

constexpr int ListWidth = 150;
constexpr int ListGap = 3;
constexpr int ListPadding = 10;
constexpr int ListRadius = 4;
constexpr int RowSpacing = 22;
constexpr int NameIndent = 30;
constexpr Pixel OutlineColor = 0x4D4E4E;
constexpr Pixel CursorColor = 0x908F8F;

int RowHeight() { return gScreen->ItemHeight() + RowSpacing; }

// These move the focus to another part of the page, so they close the list as Esc does and go on to the page.
bool LeadsAway(Code code) { return code == Code::Left || code == Code::Right || code == Code::NextField; }

}  // namespace

Status SlotSelector::Initialize(std::span<const MemtunaModule> modules, Point position) {
  button_.SetImages(Art::MemtunaSlotButton);
  button_.SetPosition(position);
  button_.SetFont(Font);
  for (const MemtunaModule& module : modules) TRY(names_.Append(TRY(module.SlotName())));
  return Status::Success;
}

Status SlotSelector::Draw() {
  button_.SetTextMargins({.Right = ArrowRoom});
  if (!names_.empty()) button_.SetText(names_[selected_]);
  TRY(button_.Draw());
  return open_ ? DrawList() : Status::Success;
}

Response SlotSelector::HandleAction(Action& action) {
  if (!open_) {
    const Response response = button_.HandleAction(action);
    if (response == Response::Finished) Open();
    return response;
  }
  if (action.IsTicks()) return Response::Ignored;
  if (action.IsKey() && LeadsAway(action.Code())) {
    CloseOn(selected_);
    return Response::Ignored;
  }
  action.IsKey() ? HandleListKey(action.Code()) : HandleListPointer(action);
  return Response::Consumed;
}

void SlotSelector::Step(int direction) {
  if (names_.empty()) return;
  cursor_ = std::clamp(cursor_ + direction, 0, static_cast<int>(names_.size()) - 1);
  if (!open_) selected_ = cursor_;
}

Rect SlotSelector::ListBounds() const {
  const Rect button = button_.Bounds();
  return {button.X, button.Bottom() + ListGap, ListWidth,
          static_cast<int>(names_.size()) * RowHeight() + 2 * ListPadding};
}

Rect SlotSelector::RowBounds(int row) const {
  const Rect list = ListBounds();
  return {list.X + 1, list.Y + ListPadding + row * RowHeight(), list.Width - 2, RowHeight()};
}

std::optional<int> SlotSelector::RowAt(Point position) const {
  for (int row = 0; row < std::ssize(names_); ++row) {
    if (RowBounds(row).Contains(position)) return row;
  }
  return std::nullopt;
}

Status SlotSelector::DrawList() const {
  const Rect list = ListBounds();
  TRY(CreateBoxLayer(list, {.Style = {BoxStyle::Rounded, BoxStyle::Filled},
                            .Outline = OutlineColor,
                            .Fill = Colors::Raised,
                            .Radius = ListRadius}));
  TRY(CreateBoxLayer(RowBounds(cursor_), {.Style = BoxStyle::Solid, .Outline = CursorColor}));
  for (int row = 0; row < std::ssize(names_); ++row) {
    const Rect name{list.X + NameIndent, RowBounds(row).Y, list.Width - NameIndent, RowHeight()};
    TRY(DrawTextAt(name, names_[row], {.Font = Font, .Color = row == cursor_ ? Colors::Ink : Colors::Text}));
  }
  return Status::Success;
}

void SlotSelector::HandleListKey(Code code) {
  switch (code) {
    case Code::Up:
    case Code::Decrease: Step(-1); break;
    case Code::Down:
    case Code::Increase: Step(1); break;
    case Code::Select: CloseOn(cursor_); break;
    case Code::Cancel: CloseOn(selected_); break;
    default: break;
  }
}

void SlotSelector::HandleListPointer(Action& action) {
  const auto row = RowAt(action.Pointer.Position);
  switch (action.Code()) {
    case Code::Click: CloseOn(row.value_or(selected_)); break;
    case Code::Cancel: CloseOn(selected_); break;
    default: cursor_ = row.value_or(cursor_);
  }
}

void SlotSelector::CloseOn(int row) {
  selected_ = cursor_ = row;
  open_ = false;
  ForgetPointer();
}

}  // namespace tavrel
