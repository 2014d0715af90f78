#pragma once

#include "display/images/jpeg_idct.h"

namespace tavrel::jpeg {

// Decodes the blocks of a scan in the order in which they are stored. The headers must outlive it.
class ScanDecoder {
 public:
  static Result<ScanDecoder> Open(const Headers& headers);

  // To be called before the first block of each coded unit: it follows the restart markers.
  void BeginUnit();
  Status DecodeBlock(size_t component, Samples& samples);

 private:
  ScanDecoder(const Headers& headers, Buffer room);

  void LoadInterval();

  const Headers& headers_;
  ByteReader unread_;
  // The coded bytes up to the next marker, without their stuffing.
  Buffer interval_;
  BitReader<BitOrder::HighFirst> bits_{{}};
  bool endsInRestart_ = false;
  size_t unitsBegun_ = 0;
  std::array<int16_t, 3> predictors_{};
};

}  // namespace tavrel::jpeg
