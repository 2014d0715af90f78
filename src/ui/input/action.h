#pragma once

#include "base/event.h"
#include "base/scope.h"
#include "ui/input/key_map.h"

namespace tavrel {

enum class ActionKind : uint8_t { None, Key, Ticks, Pointer };

// The input reader of a loop, and the one thing that it has read last.
class Action : Pinned {
 public:
  static constexpr TimerPeriod TickPeriod = 100ms;

  ActionKind Kind = ActionKind::None;
  ExtendedKeyRecord Key{};
  uint32_t Ticks = 0;
  PointerRecord Pointer;

  Action();

  // Waits 50 ms at most, and answers whether something came. Keys queued behind the first are dropped.
  bool GetAction();
  // Hides the action from whoever would get it next.
  void ClearAction() { Kind = ActionKind::None; }

  bool IsKey() const { return Kind == ActionKind::Key; }
  bool IsTicks() const { return Kind == ActionKind::Ticks; }
  bool IsPointer() const { return Kind == ActionKind::Pointer; }
  bool PointsAt(const Rect& area) const { return IsPointer() && area.Contains(Pointer.Position); }

  // What the key or the pointer event means; the other two give None for the other kind.
  ControlActionCode Code();
  ControlActionCode KeyCode() { return IsKey() ? Code() : ControlActionCode::None; }
  ControlActionCode PointerCode() { return IsPointer() ? Code() : ControlActionCode::None; }

 private:
  bool ReadKey();
  bool ReadPointer();

  uint32_t pendingTicks_ = 0;
  bool inputHasTurn_ = false;
  Event timer_;
};

}  // namespace tavrel
