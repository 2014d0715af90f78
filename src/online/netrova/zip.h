#pragma once

#include "base/list.h"

namespace tavrel {

// Neither an archive nor the file in it may be larger: twice the flash part leaves room for any wrapping.
inline constexpr size_t LargestZipContent = 32 << 20;

// The first file of a ZIP archive. It must be deflated, and have its sizes and its CRC in its own header.
Result<Buffer> UnpackFirstZipEntry(ByteSpan archive);

}  // namespace tavrel
