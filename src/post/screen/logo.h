// What quiet boot shows in place of the POST messages.
#pragma once

namespace tavrel {

// Draws the logo at the display's own resolution and publishes it to the operating system. Then come the board's
// badges or, without those, the corner image.
void DrawPostLogo();

// For a board whose hook table lists nothing for the logo: the logo and the badges in one picture for the operating
// system, in any language, and no corner image.
void DrawDefaultPostLogo();

// The corner image names the POST keys, and so goes when they no longer work.
void ErasePostCornerImage();

}  // namespace tavrel
