// Reads the graphical screen as a user does: by what is in its pixels.
#pragma once

#include "base/string.h"
#include "sim/display.h"

namespace tavrel {

// Where the text stands in one line, in any size and colour; the lowest place, if there are several.
// Finds nothing while no graphical screen runs, nor what is blurred behind a popup.
std::optional<Rect> FindText(StringView text, const Rect& within = Rect::At({}, sim::Screen().Extent));

inline bool ScreenShows(StringView text) { return FindText(text).has_value(); }

// Whether the display holds all that the graphical screen drew last, and nothing that somebody else drew over it.
bool DisplayShowsWhatWasDrawn();

}  // namespace tavrel
