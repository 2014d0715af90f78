// Controls never look at raw keys or pointer events, but at what they mean. A board can replace these two maps in the
// hook table.
#pragma once

#include "display/pixels.h"
#include "protocols/extended_key_input.h"
#include "protocols/pointer.h"

namespace tavrel {

enum class ControlActionCode : uint32_t {
  None,
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  NextField,
  PreviousField,
  Select,
  Increase,
  Decrease,
  Backspace,
  Cancel,
  Letter,
  Digit,
  KeyK,
  KeyM,
  Home,
  End,
  Click,
  Drag,
  Release,
  Delete = 25,
  PointerMoved,
  Hold,
  RightHold,
};

struct PointerRecord {
  bool Moved = false;
  Point Position;
  PointerEvent Button = PointerEvent::None;
  int Wheel = 0;  // Steps; negative is up.
};

ControlActionCode MapKeyToAction(const ExtendedKeyRecord& key);
ControlActionCode MapPointerToAction(const PointerRecord& pointer);

// A lock key, or a modifier by itself: nobody has a use for it, and it is no mistake either.
bool IsSilentKey(const ExtendedKeyRecord& key);

}  // namespace tavrel
