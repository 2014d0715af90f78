#pragma once

#include <cstdlib>

#include "display/pixels.h"
#include "sim/pool_only.h"

namespace tavrel {

// Runs a decoder on the fuzzer's bytes. It may refuse them, but a picture must be as large as it says.
inline int CheckDecoder(auto decode, ByteSpan file) {
  sim::UsePoolOnly();
  const Result<Bitmap> picture = decode(file);
  if (picture && (picture->Bounds().IsEmpty() ||
                  picture->Pixels.size() != static_cast<size_t>(picture->Width) * picture->Height)) {
    std::abort();
  }
  return 0;
}

}  // namespace tavrel
