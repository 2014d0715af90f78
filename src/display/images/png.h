#pragma once

#include "display/pixels.h"

namespace tavrel {

bool IsPng(ByteSpan file);

// Grey of 1 or 8 bits, a palette of 4 or 8, RGB of 8 or 16, and grey or RGB with alpha of 8; interlaced from 8 bits on.
// Anything else is a ProtocolError. Checksums are not compared and gamma is not applied.
Result<Bitmap> DecodePngToBlt(ByteSpan file);

}  // namespace tavrel
