// Makes clicks, double clicks, drags and holds out of the state of the buttons.
#pragma once

#include <optional>

#include "protocols/pointer.h"

namespace tavrel::refboard {

struct Spot {
  int32_t X = 0;
  int32_t Y = 0;

  bool operator==(const Spot&) const = default;
};

struct Gesture {
  PointerEvent Event = PointerEvent::None;
  Spot Where;
};

// A click counts when the button goes down. Gestures queue, so that none is lost while the screen is being drawn.
class Gestures {
 public:
  // `buttons` are those of the tablet.
  void Note(uint8_t buttons, Spot where);
  // To be called every 25 ms.
  void Tick();

  std::optional<Gesture> Take();
  bool IsEmpty() const { return count_ == 0; }

 private:
  void Press();
  void Add(PointerEvent event);

  std::array<Gesture, 8> queue_{};
  size_t count_ = 0;
  uint8_t buttons_ = 0;
  Spot where_;
  Spot pressedAt_;
  uint32_t ticksSincePress_ = 0;
  bool dragging_ = false;
  bool mayDouble_ = false;
};

}  // namespace tavrel::refboard
