// The line of advice below the table, and the balloon that has all of it.
#pragma once

#include "display/pixels.h"

namespace tavrel {

// Where the line lies when it is halfway down `row`, beside the Ok button.
Rect MemtunaNoteBounds(const Rect& row);

Status DrawMemtunaNote(const Rect& line);
Status DrawMemtunaNoteBalloon(const Rect& line);

}  // namespace tavrel
