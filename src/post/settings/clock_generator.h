#pragma once

namespace tavrel {

// Hands the saved base clock and the spread of both clocks to the board's clock generator.
void ApplySetupToBoardAfterSave();

}  // namespace tavrel
