// What the board adds when setup saves or loads the defaults.
#pragma once

#include "base/variable.h"

namespace tavrel {

// Defaults that the board knows only at run time. They go into Setup.BoardDefaults; board_settings.cpp has the order.
struct BoardDefaultsBlockProtocol {
  static constexpr Guid Id = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  std::array<uint8_t, 15> Bytes;
};

enum class ClockChannel : uint32_t { Base = 1, Pcie };

struct ClockChannelRecord {
  uint32_t Divisor;
  std::array<uint8_t, 4> Reserved4;
  // In hundredths of a percent.
  uint8_t Spread;
  std::array<uint8_t, 3> Reserved9;
  uint32_t Range;

  bool operator==(const ClockChannelRecord&) const = default;
};
static_assert(sizeof(ClockChannelRecord) == 16);

// The clock generator. Rates are in hertz; Tavrel does not read `detail`.
struct AfterSaveServiceProtocol {
  static constexpr Guid Id = "8E8CBC58-834C-41E3-B8CA-F00CCF5A717C"_guid;

  std::array<void*, 3> Reserved0;
  Status (*ReadRecord)(ClockChannel channel, ClockChannelRecord* record, uint64_t* detail);
  std::array<void*, 2> Reserved4;
  Status (*WriteRecord)(ClockChannel channel, const ClockChannelRecord* record, uint64_t* detail);
  std::array<void*, 3> Reserved7;
  Status (*FindNearestRate)(ClockChannel channel, uint32_t rate, uint32_t* nearest, uint64_t* detail);
  Status (*FindDivisor)(ClockChannel channel, uint32_t rate, uint32_t* divisor, uint64_t* detail);
};
static_assert(sizeof(AfterSaveServiceProtocol) == 12 * sizeof(void*));

// The link to the clock generator. It is open while a channel is asked, and closed before its record is written.
struct AfterSaveDataProtocol {
  static constexpr Guid Id = "B42B8D12-2ACB-499A-A920-DD5BE6CF09B1"_guid;
  static constexpr uint32_t ClockLink = 2;

  Status (*Open)(uint32_t link);
  void* Reserved1;
  Status (*Close)();
};

// Which secure-boot keys are enrolled, for the board's forms to show. Tavrel writes it.
inline constexpr VariableName SecureVarPresentName{u"SecureVarPresent", "7B59104A-C00D-4158-87FF-F04D6396A915"_guid};

struct SecureVarPresent {
  bool Forbidden;
  bool Timestamps;
  bool Allowed;
  bool KeyExchangeKeys;
  bool PlatformKey;
};

}  // namespace tavrel
