#pragma once

#include "protocols/board_cell_store.h"

namespace tavrel {

// 0 when the board has no cell store, or the cell cannot be read.
uint8_t ReadBoardCell(BoardCell cell);
void ClearBoardCell(BoardCell cell);

// Tells the board that the user has reached an interactive screen.
inline void ClearBoardCell8300() { ClearBoardCell(BoardCell::UnattendedStart); }

}  // namespace tavrel
