/*
 * Compares the inflater's counting with its decoding, and its output with that of zlib, on
 * arbitrary bytes.
 */
#include "core/inflate/inflate.h"

#include <cstdlib>

#include "tests/support/zlib_reference.h"

// What zlib takes must give the same bytes here, and counting must end as decoding does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrel;
  const ByteSpan source{data, size};
  const Inflated counted = CountInflated(source);
  if (counted.Consumed > size || counted.Produced > size * LargestInflateRatio) std::abort();

  Bytes ours(counted.Produced);
  if (InflateBuffer(ours, source) != counted) std::abort();
  // Half the counted size has to be reported as too small, not silently cut off.
  Bytes tooSmall(counted.Produced / 2);
  if (counted.Produced != 0 && InflateBuffer(tooSmall, source).Outcome != InflateResult::OutputFull) std::abort();

  // The spare room lets zlib produce more than we counted, so that a difference shows.
  Bytes theirs(counted.Produced + UINT16_MAX);
  if (const auto produced = ZlibInflate(theirs, source)) {
    if (counted.Outcome != InflateResult::Done || !SameBytes(ours, std::span{theirs}.first(*produced))) std::abort();
  }
  return 0;
}
