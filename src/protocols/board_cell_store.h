// Bytes that the board keeps while the power is off, each under a key.
#pragma once

#include "uefi/types.h"

namespace tavrel {

enum class BoardCell : uint16_t {
  // Zero unless POST has that to warn of.
  ClockNotSet = 0x8230,
  DefaultsLoaded = 0x8238,
  // Tavrel clears it before the first interactive screen.
  UnattendedStart = 0x8300,
  // One more than the sum of the bytes of the network address.
  MacCheckLow = 0x8358,
  MacCheckHigh = 0x8360,
};

inline constexpr std::array MacAddressCells{BoardCell{0x8328}, BoardCell{0x8330}, BoardCell{0x8338},
                                            BoardCell{0x8340}, BoardCell{0x8348}, BoardCell{0x8350}};

inline constexpr uint8_t ClockNotSetMark = 0xA5;
inline constexpr uint8_t DefaultsLoadedMark = 0x5A;

struct BoardCellStoreProtocol {
  static constexpr Guid Id = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;

  void* Reserved;
  Status (*Read)(BoardCellStoreProtocol* self, BoardCell cell, uint8_t* value);
  Status (*Write)(BoardCellStoreProtocol* self, BoardCell cell, uint8_t value);
};

}  // namespace tavrel
