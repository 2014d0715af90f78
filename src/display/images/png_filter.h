#pragma once

#include "base/bytes.h"

namespace tavrel {

// So many bytes after each row must be there to be read. Their values do not matter.
inline constexpr size_t PngRowSlack = 8;

// Undoes a row's filter in place. `above` is the row before, as long and already unfiltered; zeros for the first row.
// `pixelSize` is 1, 2, 3, 4 or 6 bytes. Unsupported for an unknown filter type.
Status PngUnfilterRow(uint8_t filterType, MutableByteSpan row, ByteSpan above, size_t pixelSize);

}  // namespace tavrel
