#pragma once

#include "base/list.h"

namespace tavrel {

// At best a code of 12 bits stands for 4096 pixels.
inline constexpr size_t LargestLzwRatio = 4096 * 8 / 12 + 1;

// The palette indexes of one frame, from its joined sub-blocks: `pixelCount` of them, or fewer when the end code comes
// early. What follows the last pixel is not looked at.
Result<Buffer> GifDecodeImageData(uint8_t minimumCodeSize, ByteSpan data, size_t pixelCount);

}  // namespace tavrel
