// What quiet boot shows in place of the POST messages.
#pragma once

namespace tavrel {

// Draws the logo at the display's own resolution and publishes it to the operating system. Then come the board's
// badges or, without those, the corner image.
void DrawPostLogo();

// The corner image names the POST keys, and so goes when they no longer work.
void ErasePostCornerImage();

}  // namespace tavrel
