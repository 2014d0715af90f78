#pragma once

#include "display/images/jpeg_headers.h"

namespace tavrel::jpeg {

// Row after row, already multiplied by their quantization steps: each is below 2^23 in size.
using Coefficients = std::array<int32_t, BlockSize>;
// Row after row, from -128 to 127.
using Samples = std::array<int16_t, BlockSize>;

void InverseDct(const Coefficients& coefficients, Samples& samples);

// The same for a block that has only its first coefficient.
void InverseDctOfFlatBlock(int32_t dc, Samples& samples);

}  // namespace tavrel::jpeg
