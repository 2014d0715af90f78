#pragma once

#include "display/pixels.h"

namespace tavrel {

// An uncompressed, bottom-up BMP file of 24 bits a pixel.
Result<Buffer> EncodeBmp(const Bitmap& picture);

}  // namespace tavrel
