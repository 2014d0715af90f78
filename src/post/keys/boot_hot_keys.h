// Keys that boot an option, as the Key#### variables define them.
#pragma once

#include "base/option_variables.h"
#include "protocols/extended_key_input.h"

namespace tavrel {

struct BootHotKeyEntry {
  // Each is the OR of all the option's keys.
  uint16_t ScanCode;
  char16_t Character;
  uint32_t ShiftState;
  uint16_t BootOption;
  uint32_t BootOptionCrc;
};

Result<BootHotKeyEntry> ParseKeyOption(ByteSpan bytes);

// Tells the operating system that we know hot keys, and reads them all anew.
void LoadBootHotKeys();

// Replaces the hot keys with the Key#### among these. One whose boot option has changed since is left out.
void RegisterBootHotKeys(std::span<const OptionVariable> variables);

// The number of the option that the key boots.
std::optional<uint16_t> FindBootHotKey(const ExtendedKeyRecord& key);

}  // namespace tavrel
