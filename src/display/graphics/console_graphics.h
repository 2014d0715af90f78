// The console's graphics output, as the POST screen uses it: directly, outside the layer engine.
// Without one, whatever draws does nothing and whatever has a status answers Status::Unsupported.
#pragma once

#include "display/pixels.h"
#include "uefi/graphics_output.h"

namespace tavrel {

// The smallest screen that setup is laid out for.
inline constexpr Size BasicResolution{1024, 768};

inline uefi::GraphicsOutput* gConsoleGop;

// The display's resolution when the POST screen began, for which the console laid out its text modes.
inline Size gTextConsoleResolution;

// Takes the last graphics output that belongs to a device, and so never a console splitter's.
void LocateConsoleGop();

// Of the current mode; empty without a graphics output.
Size ScreenSize();

// Whether the current mode is set again. A program with a driver of its own for the display card can leave the card in
// another mode than the graphics output reports, and only setting the mode again puts the card right.
enum class ModeSet : bool { IfOther, Always };

// The mode whose resolution is nearest; the later one of two that are as near.
Status SelectGopModeNearest(Size wanted);
// Status::NotFound when no mode has exactly this resolution.
Status SetGopResolution(Size wanted, ModeSet set = ModeSet::IfOther);
// The display's preferred resolution, or else 1024 x 768. Status::Unsupported when its EDID prefers none.
Status SetNativeResolution();

void FillScreenRect(Rect area, Pixel color);
void ClearGraphicsScreen();

Result<Bitmap> ReadScreen(Rect area);
// Puts the `part` of a picture on the screen with its corner at `to`. Nothing is clipped.
Status WriteScreen(const Bitmap& picture, Rect part, Point to);

// Keeps a copy of the screen while a box covers it, and puts that back.
void SaveWholeScreen();
void RestoreWholeScreen();

}  // namespace tavrel
