#include "refboard/pointer/gestures.h"

#include <algorithm>
#include <utility>

#include "refboard/pointer/tablet.h"

namespace tavrel::refboard {
namespace {

constexpr uint32_t DoubleClickTicks = 12;
constexpr uint32_t TicksUntilHold = 24;
constexpr uint32_t TicksBetweenHolds = 4;

// No hand keeps quite still.
bool IsNear(Spot a, Spot b) {
  constexpr int Tremor = 3;
  return std::max({a.X - b.X, b.X - a.X, a.Y - b.Y, b.Y - a.Y}) <= Tremor;
}

}  // namespace

void Gestures::Note(uint8_t buttons, Spot where) {
  const uint8_t before = std::exchange(buttons_, buttons);
  const bool moved = std::exchange(where_, where) != where;
  const uint8_t pressed = buttons & ~before;
  if (!IsNear(where, pressedAt_) || (pressed & ~LeftButton) != 0) mayDouble_ = false;

  if ((before & LeftButton) != 0) {
    dragging_ |= !IsNear(where, pressedAt_);
    if (dragging_ && moved) Add(PointerEvent::Drag);
    if ((buttons & LeftButton) == 0) Add(PointerEvent::Release);
  }
  if ((pressed & (LeftButton | RightButton)) != 0) Press();
}

void Gestures::Tick() {
  if (++ticksSincePress_ > DoubleClickTicks) mayDouble_ = false;
  if (ticksSincePress_ < TicksUntilHold || ticksSincePress_ % TicksBetweenHolds != 0 || dragging_ || !IsEmpty()) return;
  if (buttons_ == LeftButton) Add(PointerEvent::Hold);
  if (buttons_ == RightButton) Add(PointerEvent::RightHold);
}

std::optional<Gesture> Gestures::Take() {
  if (IsEmpty()) return std::nullopt;
  const Gesture first = queue_.front();
  std::shift_left(queue_.begin(), queue_.end(), 1);
  --count_;
  return first;
}

void Gestures::Press() {
  const bool right = (buttons_ & RightButton) != 0;
  Add(right ? PointerEvent::RightClick : mayDouble_ ? PointerEvent::DoubleClick : PointerEvent::Click);
  mayDouble_ = !right && !mayDouble_;
  pressedAt_ = where_;
  ticksSincePress_ = 0;
  dragging_ = false;
}

// A drag that nobody has read is overtaken by the next, and a hold by whatever ends it.
void Gestures::Add(PointerEvent event) {
  const PointerEvent last = IsEmpty() ? PointerEvent::None : queue_[count_ - 1].Event;
  if (last == PointerEvent::Hold || (last == PointerEvent::Drag && event == last)) --count_;
  if (count_ < queue_.size()) queue_[count_++] = {event, where_};
}

}  // namespace tavrel::refboard
