// Bytes that the board keeps while the power is off, each under a key.
#pragma once

#include "uefi/types.h"

namespace tavrel {

enum class BoardCell : uint16_t {
  // Zero unless POST has that to warn of.
  ClockNotSet = 0x8230,
  DefaultsLoaded = 0x8238,
};

struct BoardCellStoreProtocol {
  static constexpr Guid Id = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;

  void* Reserved;
  Status (*Read)(BoardCellStoreProtocol* self, BoardCell cell, uint8_t* value);
  Status (*Write)(BoardCellStoreProtocol* self, BoardCell cell, uint8_t value);
};

}  // namespace tavrel
