#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

enum class ScanCode : uint16_t {
  None,
  Up,
  Down,
  Right,
  Left,
  Home,
  End,
  Insert,
  Delete,
  PageUp,
  PageDown,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Escape,
  Pause = 0x48,
};

inline constexpr char16_t CharBackspace = u'\b';
inline constexpr char16_t CharTab = u'\t';
inline constexpr char16_t CharLineFeed = u'\n';
inline constexpr char16_t CharCarriageReturn = u'\r';

struct InputKey {
  ScanCode Scan;
  char16_t Char;

  bool operator==(const InputKey&) const = default;
};
static_assert(sizeof(InputKey) == 4);

struct SimpleTextInput {
  static constexpr Guid Id = "387477C1-69C7-11D2-8E39-00A0C969723B"_guid;

  Status (*Reset)(SimpleTextInput* self, bool extendedVerification);
  Status (*ReadKeyStroke)(SimpleTextInput* self, InputKey* key);
  EventHandle WaitForKey;
};

}  // namespace tavrel::uefi
