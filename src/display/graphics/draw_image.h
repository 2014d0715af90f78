#pragma once

#include "display/graphics/placement.h"

namespace tavrel {

// Whether a picture that is larger than the screen may bring about the mode nearest to its size.
enum class ModeChange : bool { Forbidden, Allowed };

struct DrawnImage {
  Size Extent;
  bool IsGif;
};

// The screen's size when the last image was drawn, so that POST can return to that mode; empty before the first.
inline Size gModeSize;

// Decodes an image file of any format and draws it. An animated GIF plays on, from its own copy of the file.
Result<DrawnImage> DrawImageAt(ByteSpan file, Placement placement, Point offset, ModeChange modeChange);

}  // namespace tavrel
