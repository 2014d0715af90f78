// The buttons below the list of a popup, and the line that sets them off.
#pragma once

#include "ui/widgets/graphic_button.h"

namespace tavrel {

inline constexpr Themed<int> ListButtonHeight{.FullHd = 40, .Basic = 27};

// For two buttons side by side below a list of that width.
int ListButtonWidth(StringId first, StringId second, int listWidth);
void SetUpListButton(GraphicButton& button, StringId text, int width);

Status DrawListSeparator(const Rect& window, int aboveBottom);

}  // namespace tavrel
