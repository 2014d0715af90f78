// The variables through which an operating system says what to boot.
#pragma once

#include "uefi/simple_text_input.h"

namespace tavrel::uefi {

inline constexpr const char16_t* RemovableMediaBootFile = u"\\EFI\\BOOT\\BOOTX64.EFI";

// A bit of OsIndications and of OsIndicationsSupported.
inline constexpr uint64_t BootToFirmwareUi = 0x01;
// A bit of BootOptionSupport.
inline constexpr uint32_t KeyOptionsSupported = 0x01;

enum class LoadOptionAttribute : uint32_t { Active = 0x01, Hidden = 0x08 };

#pragma pack(push, 1)

// The head of a Key#### variable. Its keys follow, each an InputKey.
struct KeyOptionHeader {
  uint8_t Revision;
  // From bit 0: Shift, Control, Alt, Logo, Menu, SysReq.
  uint8_t Modifiers;
  uint16_t Reserved : 14;
  uint16_t KeyCount : 2;
  uint32_t BootOptionCrc;
  uint16_t BootOption;
};
static_assert(sizeof(KeyOptionHeader) == 10);

#pragma pack(pop)

}  // namespace tavrel::uefi
