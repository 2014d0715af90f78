// The text mode of the console.
#pragma once

#include "display/text_screen/text_screen.h"

namespace tavrel {

// The grid of the console's current mode.
Result<TextGrid> QueryConsoleGrid();

// The mode with exactly this grid, unless the setup asks for full HD and the console has it.
std::optional<size_t> FindConsoleModeForResolution(TextGrid grid);

// Resets the console and gives it the mode for the grid in use. Without such a mode the grid becomes the basic one.
void ResetTextConsole();

}  // namespace tavrel
