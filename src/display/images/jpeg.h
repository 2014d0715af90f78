#pragma once

#include "display/pixels.h"

namespace tavrel {

bool IsJpeg(ByteSpan file);

// A baseline JPEG file of three components (Y, Cb, Cr), sampled 4:4:4 or 4:2:0. Anything else is Unsupported.
Result<Bitmap> DecodeJpegToBlt(ByteSpan file);

}  // namespace tavrel
