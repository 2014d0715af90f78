#pragma once

#include "board/memtuna/slot_selector.h"
#include "board/memtuna/table.h"
#include "ui/popups/popup_window.h"

namespace tavrel {

class MemtunaPage : public PopupWindow {
 public:
  // `outcome` hears of a failure to write the timings.
  explicit MemtunaPage(Status& outcome) : outcome_{outcome} {}
  Status Initialize();

  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  // In the order in which Tab visits them.
  enum class Focus : uint8_t { Table, Ok, Selector, Header };

  // Null when no slot is filled.
  const MemtunaModule* ShownModule() const;
  bool HasText(TimingCell cell) const;

  Response Dispatch(Action& action);
  Response HandlePointer(Action& action);
  Response HandleKey(ControlActionCode code);
  void MoveVertically(int direction);
  void MoveSideways(int direction);
  void ToggleAtCursor();
  Response ApplyChanges();

  Status& outcome_;
  List<MemtunaModule> modules_;
  MemtunaSelection ticks_;
  MemtunaTable table_;
  SlotSelector selector_;
  GraphicButton ok_;
  Rect note_;
  Focus focus_ = Focus::Table;
  TimingCell cursor_;
  bool overNote_ = false;
};

}  // namespace tavrel
