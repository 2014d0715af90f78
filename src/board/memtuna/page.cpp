#include "board/memtuna/page.h"

#include "board/change_failure.h"
#include "board/memtuna/note.h"
#include "core/hii/strings.h"
#include "resources/string_ids.h"
#include "ui/dialogs/button_message_box.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

struct MemtunaLayout {
  int Margin;    // Around the table and the row below it.
  Size Borders;  // What the window is larger than its panel.
};
constexpr Themed<MemtunaLayout> Layout{.FullHd = {.Margin = 20, .Borders = {32, 72}},
                                       .Basic = {.Margin = 10, .Borders = {16, 46}}};
constexpr Point SelectorOffset{10, 15};

}  // namespace

Status MemtunaPage::Initialize() {
  title_ = ProgramString(Str::MemtunaTitle);
  modules_ = LoadMemtunaData().ValueOr({});
  ok_.SetImages(Theme->Images.MessageButton);
  ok_.SetText(ProgramString(Str::Ok));

  const auto [margin, borders] = *Layout;
  const Size button = ok_.Bounds().Extent();
  CenterOnScreen({MemtunaTable::Extent.Width + 2 * margin + borders.Width,
                  MemtunaTable::Extent.Height + button.Height + 3 * margin + borders.Height});
  const Rect table = Rect::At(Panel().Inset(margin).Origin(), MemtunaTable::Extent);
  const Rect foot{table.X, table.Bottom() + margin, table.Width, button.Height};
  ok_.SetPosition({foot.Right() - button.Width, foot.Y});
  note_ = MemtunaNoteBounds(foot);
  TRY(selector_.Initialize(modules_, table.Origin() + SelectorOffset));
  return table_.Initialize(table.Origin(), modules_);
}

Status MemtunaPage::Draw() {
  TRY(PopupWindow::Draw());
  table_.DrawBackground();
  if (const MemtunaModule* module = ShownModule()) {
    if (focus_ == Focus::Table && HasText(cursor_)) TRY(table_.DrawCellCursor(cursor_));
    if (focus_ == Focus::Header) TRY(table_.DrawHeaderCursor(cursor_.Group));
    TRY(table_.DrawModule(*module, ticks_));
  }
  TRY(selector_.Draw());
  TRY(ok_.Draw());
  TRY(DrawMemtunaNote(note_));
  return overNote_ ? DrawMemtunaNoteBalloon(note_) : Status::Success;
}

Response MemtunaPage::HandleAction(Action& action) {
  if (action.IsTicks()) return Response::Ignored;
  const bool hadBalloon = std::exchange(overNote_, !selector_.IsOpen() && action.PointsAt(note_));
  const Response response = Dispatch(action);
  ok_.SetFocus(focus_ == Focus::Ok);
  selector_.SetFocus(focus_ == Focus::Selector);
  return std::max(response, ConsumedIf(overNote_ != hadBalloon));
}

const MemtunaModule* MemtunaPage::ShownModule() const {
  return modules_.empty() ? nullptr : &modules_[selector_.Shown()];
}

bool MemtunaPage::HasText(TimingCell cell) const { return !modules_.empty() && !ShownModule()->Text(cell).empty(); }

Response MemtunaPage::Dispatch(Action& action) {
  const Response window = PopupWindow::HandleAction(action);
  if (window == Response::Finished) return window;
  if (selector_.IsOpen()) {
    const Response list = selector_.HandleAction(action);
    if (Taken(list)) return list;
  }
  if (action.Code() == Code::Cancel) return Response::Finished;

  const Response ok = ok_.HandleAction(action);
  if (ok == Response::Finished) return ApplyChanges();
  const Response selector = selector_.HandleAction(action);
  if (selector == Response::Finished) {
    focus_ = Focus::Selector;
    return Response::Consumed;
  }
  return action.IsKey() ? HandleKey(action.Code()) : std::max({window, ok, selector, HandlePointer(action)});
}

// Outside the table, the focus stays where the keys will go on from.
Response MemtunaPage::HandlePointer(Action& action) {
  const std::pair before{focus_, cursor_};
  const Point position = action.Pointer.Position;
  if (const auto cell = table_.CellAt(position)) {
    focus_ = Focus::Table;
    cursor_ = *cell;
  } else if (const auto group = table_.HeaderAt(position)) {
    focus_ = Focus::Header;
    cursor_.Group = *group;
  } else {
    if (overNote_) focus_ = Focus::Table;
    return ConsumedIf(focus_ != before.first);
  }
  if (action.Code() != Code::Click) return ConsumedIf(std::pair{focus_, cursor_} != before);
  ToggleAtCursor();
  return Response::Consumed;
}

Response MemtunaPage::HandleKey(Code code) {
  switch (code) {
    case Code::NextField:
      focus_ = focus_ == Focus::Header ? Focus::Table : Focus(std::to_underlying(focus_) + 1);
      break;
    case Code::Up: MoveVertically(-1); break;
    case Code::Down: MoveVertically(1); break;
    case Code::Left: MoveSideways(-1); break;
    case Code::Right: MoveSideways(1); break;
    case Code::Select: ToggleAtCursor(); break;
    case Code::Increase:
    case Code::Decrease:
      focus_ = Focus::Selector;
      selector_.Open();
      selector_.Step(code == Code::Increase ? 1 : -1);
      break;
    default: return Response::Ignored;
  }
  // Or a pointer that rests on a button would take the next Enter.
  ok_.SetHovered(false);
  selector_.ForgetPointer();
  return Response::Consumed;
}

void MemtunaPage::MoveVertically(int direction) {
  constexpr int LastRow = MemtunaRowCount - 1;
  if (focus_ == Focus::Selector) {
    selector_.Step(direction);
  } else if (focus_ == Focus::Header && direction > 0) {
    focus_ = Focus::Table;
    cursor_.Row = 0;
  } else if (focus_ == Focus::Table && cursor_.Row + direction < 0) {
    focus_ = Focus::Header;
  } else if (focus_ == Focus::Table) {
    do {
      cursor_.Row = std::min(cursor_.Row + direction, LastRow);
    } while (cursor_.Row > 0 && cursor_.Row < LastRow && !HasText(cursor_));
  }
}

void MemtunaPage::MoveSideways(int direction) {
  if (focus_ != Focus::Header) focus_ = Focus::Table;
  const MemtunaModule* module = ShownModule();
  if (module == nullptr) return;
  for (int group = cursor_.Group + direction; group >= 0 && group < MemtunaGroupCount; group += direction) {
    if (!module->HasGroup(group)) continue;
    cursor_.Group = group;
    return;
  }
}

void MemtunaPage::ToggleAtCursor() {
  const MemtunaModule* module = ShownModule();
  if (module == nullptr) return;
  focus_ == Focus::Header ? ticks_.ToggleColumn(*module, cursor_.Group) : ticks_.ToggleCell(*module, cursor_);
}

Response MemtunaPage::ApplyChanges() {
  if (ticks_.IsEmpty()) return Response::Finished;
  const String question = ticks_.Confirmation().ValueOr({});
  if (!ShowButtonMessageBox({.Title = title_, .Text = question, .Buttons = ButtonSet::OkCancel}).ValueOr(false)) {
    ok_.SetHovered(false);
    return Response::Consumed;
  }
  outcome_ = ShowIfChangeFailed(WriteDramTimingsToSetup(ticks_.Values()));
  return Response::Finished;
}

}  // namespace tavrel
