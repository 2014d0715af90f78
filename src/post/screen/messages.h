// What we and other drivers put on the POST screen.
#pragma once

#include "base/string.h"
#include "display/graphics/placement.h"

namespace tavrel {

// Status::NotReady without a console output.
Status RequireConsole();
// Also Status::Unsupported while setup has the screen.
Status RequirePostMessages();

// One of our own texts for the text console: in English, whole, when the console or the firmware's font that it draws
// with cannot show it in the chosen language. The graphical screens have fonts of their own and keep the language.
String ConsoleString(StringId id);

// On a line of its own, or at the cursor. Status::Unsupported while setup has the screen.
Status DisplayPostMessage(StringView message);
Status DisplayPostMessageAtCursor(StringView message);

// Draws over the logo; Status::Unsupported when that is not shown.
Status DrawQuietBootMessage(StringView message, Placement placement, Point offset, Pixel foreground, Pixel background);

// Ends quiet boot, so that the messages show.
Status SwitchToPostScreen();

}  // namespace tavrel
