#pragma once

#include "base/string.h"
#include "display/pixels.h"

namespace tavrel {

// One line of text in the firmware's own font, which is there before ours is loaded.
Result<Bitmap> HiiStringToImage(StringView text, Pixel foreground, Pixel background);

}  // namespace tavrel
