#include <numeric>

#include "base/protocol.h"
#include "protocols/board_cell_store.h"
#include "refboard/log.h"
#include "refboard/post/post.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

constexpr std::array<uint8_t, MacAddressCells.size()> MacAddress{0x52, 0x54, 0x00, 0xA4, 0x7C, 0x1E};

// A key is the address of its cell's first bit, from here on.
constexpr uint16_t FirstKey = 0x8000;

std::array<uint8_t, 128> gCells;

Result<uint8_t*> FindCell(BoardCell cell) {
  const size_t index = static_cast<uint16_t>(std::to_underlying(cell) - FirstKey) / 8;
  if (index >= gCells.size()) return Status::NotFound;
  return &gCells[index];
}

Status Set(BoardCell cell, uint8_t value) {
  *TRY(FindCell(cell)) = value;
  return Status::Success;
}

Status Read(BoardCellStoreProtocol*, BoardCell cell, uint8_t* value) {
  *value = *TRY(FindCell(cell));
  return Status::Success;
}

Status Write(BoardCellStoreProtocol*, BoardCell cell, uint8_t value) {
  Log("cell %04X = %02X", cell, value);
  return Set(cell, value);
}

constexpr BoardCellStoreProtocol CellStore{.Read = Read, .Write = Write};

}  // namespace

Status StartCellStore() {
  for (size_t i = 0; i < MacAddress.size(); ++i) Set(MacAddressCells[i], MacAddress[i]);
  const int check = std::reduce(MacAddress.begin(), MacAddress.end(), 1);
  Set(BoardCell::MacCheckLow, check & 0xFF);
  Set(BoardCell::MacCheckHigh, check >> 8);

  if (ScenarioFlag("cells.mac_damaged")) Set(MacAddressCells.back(), 0xFF);
  if (ScenarioFlag("cells.clock_lost")) Set(BoardCell::ClockNotSet, ClockNotSetMark);
  if (ScenarioFlag("cells.settings_lost")) Set(BoardCell::DefaultsLoaded, DefaultsLoadedMark);
  return InstallOnNewHandle(CellStore);
}

}  // namespace tavrel::refboard
