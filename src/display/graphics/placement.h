// Puts pictures on the POST screen, and keeps track of the area that the logo covers.
#pragma once

#include "display/pixels.h"
#include "protocols/post_manager.h"

namespace tavrel {

// Where a picture's corner goes; it may lie outside the screen.
Point PlaceImage(Size picture, Size screen, Placement placement, Point offset);

// Draws as much of a picture as the screen shows, or of one `part` of it (the frame of an animation).
void ComputeImagePlacement(const Bitmap& picture, Placement placement, Point offset);
void ComputeImagePlacement(const Bitmap& picture, Placement placement, Point offset, Rect part);

// What the next drawing does to gDrawnArea. One that replaces it moves the state on to Widen.
enum class DrawnAreaState : uint8_t { Off, Replace, Widen };

inline DrawnAreaState gDrawnAreaState = DrawnAreaState::Off;
inline Rect gDrawnArea;

// What the screen shows in gDrawnArea, as a BMP file.
Result<Buffer> CaptureDrawnAreaToBmp();

}  // namespace tavrel
