#pragma once

#include "uefi/simple_text_input.h"

namespace tavrel::uefi {

namespace ShiftState {
inline constexpr uint32_t RightShift = 0x001;
inline constexpr uint32_t LeftShift = 0x002;
inline constexpr uint32_t RightControl = 0x004;
inline constexpr uint32_t LeftControl = 0x008;
inline constexpr uint32_t RightAlt = 0x010;
inline constexpr uint32_t LeftAlt = 0x020;
inline constexpr uint32_t RightLogo = 0x040;
inline constexpr uint32_t LeftLogo = 0x080;
inline constexpr uint32_t Menu = 0x100;
inline constexpr uint32_t SystemRequest = 0x200;
inline constexpr uint32_t Valid = 0x8000'0000;

inline constexpr uint32_t AnyShift = RightShift | LeftShift;
inline constexpr uint32_t AnyControl = RightControl | LeftControl;
inline constexpr uint32_t AnyAlt = RightAlt | LeftAlt;
inline constexpr uint32_t AnyLogo = RightLogo | LeftLogo;
}  // namespace ShiftState

namespace ToggleState {
inline constexpr uint8_t ScrollLock = 0x01;
inline constexpr uint8_t NumLock = 0x02;
inline constexpr uint8_t CapsLock = 0x04;
inline constexpr uint8_t KeyStateExposed = 0x40;
inline constexpr uint8_t Valid = 0x80;
}  // namespace ToggleState

struct KeyData {
  InputKey Key;
  uint32_t Shift;
  uint8_t Toggle;
};
static_assert(sizeof(KeyData) == 12);

using KeyNotify = Status (*)(KeyData* key);

struct SimpleTextInputEx {
  static constexpr Guid Id = "DD9E7534-7762-4698-8C14-F58517A625AA"_guid;

  Status (*Reset)(SimpleTextInputEx* self, bool extendedVerification);
  Status (*ReadKeyStrokeEx)(SimpleTextInputEx* self, KeyData* key);
  EventHandle WaitForKeyEx;
  Status (*SetState)(SimpleTextInputEx* self, const uint8_t* toggleState);
  Status (*RegisterKeyNotify)(SimpleTextInputEx* self, const KeyData* key, KeyNotify notify, void** registration);
  Status (*UnregisterKeyNotify)(SimpleTextInputEx* self, void* registration);
};

}  // namespace tavrel::uefi
