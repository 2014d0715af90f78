// The keyboard, on the console-in handle. It is not UEFI's Simple Text Input Ex: its key record is longer.
#pragma once

#include "uefi/types.h"

namespace tavrel {

struct ExtendedKeyRecord {
  uint16_t ScanCode;
  char16_t Character;
  // UEFI's shift state. Shift is clear on a printable character, which already shows it, and stays set on Tab.
  uint32_t ShiftState;
  uint8_t ToggleState;
  std::array<uint8_t, 3> Reserved1;
  // Where the key lies on the keyboard, as an EFI_KEY value.
  uint32_t Position;
  uint8_t Reserved2;
  uint8_t Set1ScanCode;
  std::array<uint8_t, 2> Reserved3;

  // Only a modifier or a lock key changed.
  constexpr bool IsPartial() const {
    constexpr uint8_t StateExposed = 0x40;
    return (ToggleState & StateExposed) != 0 && ScanCode == 0 && Character == 0;
  }
};
static_assert(sizeof(ExtendedKeyRecord) == 20);

inline constexpr uint8_t Set1Delete = 0x53;

struct ExtendedKeyInputProtocol {
  static constexpr Guid Id = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;

  Status (*Reset)(ExtendedKeyInputProtocol* self, bool extendedVerification);
  // Status::NotReady when no key is waiting.
  Status (*ReadKey)(ExtendedKeyInputProtocol* self, ExtendedKeyRecord* key);
  EventHandle WaitForKey;
};

}  // namespace tavrel
