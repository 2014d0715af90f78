// The timings that the memory modules offer. The board's DRAM data driver has them and all their texts; Tavrel shows
// them on the Memtuna page, and writes those that the user ticks into setup's working copy.
#pragma once

#include "protocols/setup_variable.h"

namespace tavrel {

// The rows of the table, from the top.
enum class MemtunaRow : uint8_t {
  Frequency,  // In megahertz.
  Voltage,    // In hundredths of a volt.
  CasLatency,
  RasToCasDelay,
  RowPrecharge,
  RasActiveTime,
  RefreshCycleTime,
  RasToRasDelay,
  RasToRasDelayLong,
  FourActivateWindow,
  CasToCasDelayLong,
};
inline constexpr int MemtunaRowCount = 11;
// A group is a column: one set of timings, such as a profile.
inline constexpr int MemtunaGroupCount = 5;

struct MemtunaCell {
  uint16_t Value;
  std::array<char16_t, 17> Text;  // Empty when the set has no such value.
};

struct MemtunaModuleData {
  std::array<std::array<MemtunaCell, MemtunaRowCount>, MemtunaGroupCount> Groups;
  std::array<uint8_t, MemtunaGroupCount> GroupPresent;
  std::array<const char16_t*, MemtunaGroupCount> GroupNames;
  std::array<const char16_t*, MemtunaRowCount> RowNames;
  const char16_t* NotShown0;
  const char16_t* ModuleSize;
  const char16_t* NotShown2;
  const char16_t* MaxBandwidth;
  std::array<const char16_t*, 3> NotShown4;
  const char16_t* SpdExtension;
};
static_assert(offsetof(MemtunaModuleData, GroupPresent) == 1980 && offsetof(MemtunaModuleData, GroupNames) == 1992);
static_assert(offsetof(MemtunaModuleData, NotShown0) == 2120 && sizeof(MemtunaModuleData) == 2184);

struct MemtunaSlot {
  uint64_t Reserved;
  uint64_t Present;
  const MemtunaModuleData* Module;
};
static_assert(sizeof(MemtunaSlot) == 24);

struct MemtunaDataProtocol {
  static constexpr Guid Id = "C53ECA73-C1D7-43B5-9717-A435B203A86B"_guid;

  // The board's. Called before the slots are read.
  Status (*Refresh)();
  uint8_t SlotCount;
  const MemtunaSlot* Slots;  // A1, A2, B1, B2 and so on.
  void* Reserved;
  // Tavrel's, from the POST screen on. To be called from a question's callback.
  Status (*RunPage)();
};
static_assert(sizeof(MemtunaDataProtocol) == 40);

inline constexpr VariableName NbPlatformDataName{u"NBPlatformData", SetupVariableGuid};

struct NbPlatformData {
  std::array<uint8_t, 3> Reserved;
  uint8_t HighestRatioCode;  // What SetupVariable::DramRatio may be at most.
};
static_assert(sizeof(NbPlatformData) == 4);

}  // namespace tavrel
