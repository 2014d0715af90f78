// The console-in device: Simple Text Input and its Ex form, over one queue.
#pragma once

#include <initializer_list>
#include <string_view>

#include "uefi/simple_text_input_ex.h"
#include "uefi/system_table.h"

namespace tavrel::sim {

// Made from a scan code or a character: ScanCode::F10, u'y', Key{u'\t'}.WithShift().
struct Key {
  constexpr Key(uefi::ScanCode scan) : Stroke{scan, 0} {}
  constexpr Key(char16_t character) : Stroke{uefi::ScanCode::None, character} {}

  constexpr Key With(uint32_t shiftState) const {
    Key key = *this;
    key.Shift |= shiftState;
    return key;
  }
  constexpr Key WithShift() const { return With(uefi::ShiftState::LeftShift); }
  constexpr Key WithControl() const { return With(uefi::ShiftState::LeftControl); }
  constexpr Key WithAlt() const { return With(uefi::ShiftState::LeftAlt); }

  uefi::InputKey Stroke;
  uint32_t Shift = 0;
};

inline constexpr Key Enter{uefi::CharCarriageReturn};

// Into the keyboard's buffer at once, where a reset of the keyboard drops them.
void QueueKey(Key key);
void QueueText(std::u16string_view text);

// One each time the firmware is idle, as a user would who waits for the screen.
void PressWhenIdle(std::initializer_list<Key> keys);

size_t QueuedKeyCount();

void InstallKeyboard(uefi::SystemTable& table);

}  // namespace tavrel::sim
