#pragma once

#include <numeric>

#include "base/bytes.h"

namespace tavrel {

// Modulo 256. A checksum byte is what makes this zero.
inline uint8_t SumOfBytes(ByteSpan bytes) { return std::accumulate(bytes.begin(), bytes.end(), uint8_t{0}); }

}  // namespace tavrel
