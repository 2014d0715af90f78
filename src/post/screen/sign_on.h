// The first lines of the POST screen.
#pragma once

#include "base/string.h"

namespace tavrel {

// The lines of the board's sign-on section, with our version filled in.
Result<List<String>> ParseSignOn(ByteSpan section);

// Prints them or, when the board has no such section, our own version line.
Status PrintSignOn();

// Prints the board's name and which keys to press, once. Until the board has said its name it does nothing.
// The answer, as for every member of PostScreenHook, is whether it drew over the screen.
bool ShowPostBanner();

}  // namespace tavrel
