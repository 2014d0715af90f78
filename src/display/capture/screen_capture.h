#pragma once

namespace tavrel {

// Saves the screen as a BMP file on a USB volume, and tells the user in a box what came of it.
void CaptureScreenToFile();

}  // namespace tavrel
