#include "refboard/network/chunked_body.h"

#include <vector>

using namespace tavrel;

namespace {

struct Outcome {
  std::vector<uint8_t> Data;
  size_t Used = 0;
  bool Failed = false;
  bool Ended = false;
};

// Hands the stream to a decoder in pieces of the sizes that `nextSize` gives, until it ends or fails.
Outcome Decode(ByteSpan stream, auto nextSize) {
  Outcome outcome;
  refboard::ChunkedBody body;
  std::vector<uint8_t> piece;
  while (outcome.Used < stream.size() && !body.Ended()) {
    const ByteSpan next = stream.subspan(outcome.Used, std::min(nextSize(), stream.size() - outcome.Used));
    piece.assign(next.begin(), next.end());
    const auto decoded = body.Take(piece);
    if (!decoded) {
      outcome.Failed = true;
      return outcome;
    }
    if (decoded->Data > decoded->Used || decoded->Used > piece.size()) __builtin_trap();
    if (decoded->Used < piece.size() && !body.Ended()) __builtin_trap();
    outcome.Data.insert(outcome.Data.end(), piece.begin(), piece.begin() + decoded->Data);
    outcome.Used += decoded->Used;
  }
  outcome.Ended = body.Ended();
  return outcome;
}

}  // namespace

// The first byte chooses how the rest, the bytes of a body, is split. Split or not, it must decode the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t seed = data[0];
  const ByteSpan stream{data + 1, size - 1};
  const Outcome whole = Decode(stream, [&] { return stream.size(); });
  uint32_t state = seed;
  const Outcome split = Decode(stream, [&] {
    state = state * 1103515245 + 12345;
    return size_t{1} + (state >> 16) % (seed % 64 + 1);
  });
  if (whole.Failed != split.Failed) __builtin_trap();
  if (!whole.Failed && (whole.Data != split.Data || whole.Used != split.Used || whole.Ended != split.Ended)) {
    __builtin_trap();
  }
  return 0;
}
