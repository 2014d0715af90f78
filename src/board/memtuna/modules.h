#pragma once

#include "base/string.h"
#include "protocols/memtuna.h"

namespace tavrel {

// As many as the page's list has room for.
inline constexpr size_t MostMemtunaModules = 8;

struct TimingCell {
  int Group = 0;
  int Row = 0;

  bool operator==(const TimingCell&) const = default;
};

// A filled slot. The data stays the DRAM data driver's.
struct MemtunaModule {
  uint8_t Slot;
  const MemtunaModuleData* Data;

  Result<String> SlotName() const;
  bool HasGroup(int group) const { return Data->GroupPresent[group] != 0; }
  // Empty when the cell has no value.
  StringView Text(TimingCell cell) const;
  uint16_t Value(TimingCell cell) const { return Data->Groups[cell.Group][cell.Row].Value; }
};

// The driver may leave any of its texts out.
inline StringView TextOrEmpty(const char16_t* text) { return text != nullptr ? text : StringView{}; }

// The filled slots, in their order.
Result<List<MemtunaModule>> LoadMemtunaData();

}  // namespace tavrel
