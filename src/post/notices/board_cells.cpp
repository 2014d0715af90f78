#include "post/notices/board_cells.h"

#include "base/protocol.h"

namespace tavrel {

uint8_t ReadBoardCell(BoardCell cell) {
  auto* cells = LocateProtocol<BoardCellStoreProtocol>();
  uint8_t value = 0;
  return cells != nullptr && !IsError(cells->Read(cells, cell, &value)) ? value : 0;
}

void ClearBoardCell(BoardCell cell) {
  if (auto* cells = LocateProtocol<BoardCellStoreProtocol>()) cells->Write(cells, cell, 0);
}

}  // namespace tavrel
