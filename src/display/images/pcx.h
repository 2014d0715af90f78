#pragma once

#include "display/pixels.h"

namespace tavrel {

bool IsPcx(ByteSpan file);

// A run-length encoded PCX file of version 5 with one plane of 4 or 8 bits a pixel. Anything else is Unsupported.
Result<Bitmap> DecodePcxToBlt(ByteSpan file);

}  // namespace tavrel
