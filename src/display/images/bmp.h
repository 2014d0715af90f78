#pragma once

#include "display/pixels.h"

namespace tavrel {

// An uncompressed, bottom-up BMP file of 1, 4, 8, 24 or 32 bits a pixel. Anything else is Unsupported.
Result<Bitmap> DecodeBmpToBlt(ByteSpan file);

}  // namespace tavrel
