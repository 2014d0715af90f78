// The text mode of the console.
#pragma once

#include "display/text_screen/text_screen.h"

namespace tavrel {

// The grid of the console's current mode.
Result<TextGrid> QueryConsoleGrid();

// Whether a console's full-HD mode may stand in for the grid. Setup's screens want it; a started program is given the
// console's own text mode, as the POST screen has it.
enum class FullHdMode : bool { Allowed, Refused };

// The mode with exactly this grid, unless the setup asks for full HD, it is allowed and the console has it.
std::optional<size_t> FindConsoleModeForResolution(TextGrid grid, FullHdMode fullHd = FullHdMode::Allowed);

// Resets the console and gives it the mode for the grid in use. Without such a mode the grid becomes the basic one.
void ResetTextConsole(FullHdMode fullHd = FullHdMode::Allowed);

}  // namespace tavrel
