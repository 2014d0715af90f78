// A box that takes no input and holds nobody up. There is one at a time, and whatever is drawn later covers it.
#pragma once

#include "base/string.h"

namespace tavrel {

// Gives the timer that will take the box away, which stays ours. With 0 seconds there is none, and the box stays
// until the next one.
Result<EventHandle> ShowInfoBox(StringView title, StringView message, size_t seconds);

}  // namespace tavrel
