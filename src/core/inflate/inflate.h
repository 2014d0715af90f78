// Decodes a raw DEFLATE stream (RFC 1951) in one call: no wrapper, no checksum and no allocation.
#pragma once

#include "base/bytes.h"

namespace tavrel {

enum class InflateResult : int32_t {
  Done = 0,
  OutputFull = 1,
  InputEnded = 2,
  BadBlockType = -1,
  BadStoredLength = -2,
  TooManyCodes = -3,
  BadCodeLengthCode = -4,
  NothingToRepeat = -5,
  TooManyLengths = -6,
  BadLiteralCode = -7,
  BadDistanceCode = -8,
  BadSymbol = -9,
  DistanceTooFar = -10,
};

struct Inflated {
  InflateResult Outcome;
  // How far the decoder came, whatever the outcome.
  size_t Produced;
  size_t Consumed;

  bool operator==(const Inflated&) const = default;
};

// No stream grows by more than this factor, so a larger size claimed for it can be refused unseen.
inline constexpr size_t LargestInflateRatio = 1032;

// The destination's bytes beyond those produced may be changed too.
Inflated InflateBuffer(MutableByteSpan destination, ByteSpan source);

// Checks the stream and counts its bytes without storing them.
Inflated CountInflated(ByteSpan source);

}  // namespace tavrel
