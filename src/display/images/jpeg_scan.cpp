#include "display/images/jpeg_scan.h"

namespace tavrel::jpeg {
namespace {

using Bits = BitReader<BitOrder::HighFirst>;

// Where each stored coefficient belongs in its block.
constexpr std::array<uint8_t, BlockSize> ZigZag{
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

constexpr uint32_t LargestDcSize = 11;
constexpr uint32_t EndOfBlock = 0;

// A value of `size` bits, of which a leading 0 makes it negative.
int32_t ReadValue(Bits& bits, int size) {
  const auto value = static_cast<int32_t>(bits.Take(size));
  const int32_t largest = (1 << size) - 1;
  return value * 2 > largest ? value : value - largest;
}

// Goes on from the block's first AC symbol. Each has the zeros to skip in its high half and the value's size in its
// low half, so the one for sixteen zeros needs no case of its own.
Status ReadAcCoefficients(Bits& source, const Component& component, uint32_t symbol, Coefficients& coefficients) {
  Bits bits = source;
  for (size_t k = 1; symbol != EndOfBlock; symbol = component.AcCode->Decode(bits)) {
    static_assert((Code::NoSymbol >> 4) >= BlockSize, "bits that are no code fail the check below");
    k += symbol >> 4;
    if (k >= BlockSize) return Status::Unsupported;
    coefficients[ZigZag[k]] = ReadValue(bits, symbol & 0x0F) * (*component.Quantization)[k];
    if (++k == BlockSize) break;
  }
  source = bits;
  return Status::Success;
}

}  // namespace

Result<ScanDecoder> ScanDecoder::Open(const Headers& headers) {
  return ScanDecoder{headers, TRY(Buffer::Uninitialized(headers.Scan.size()))};
}

ScanDecoder::ScanDecoder(const Headers& headers, Buffer room)
    : headers_{headers}, unread_{headers.Scan}, interval_{std::move(room)} {
  LoadInterval();
}

void ScanDecoder::BeginUnit() {
  const size_t interval = headers_.RestartInterval;
  if (interval != 0 && unitsBegun_ != 0 && unitsBegun_ % interval == 0 && endsInRestart_) LoadInterval();
  ++unitsBegun_;
}

void ScanDecoder::LoadInterval() {
  const MutableByteSpan room = interval_;
  size_t size = 0;
  for (;;) {
    const ByteSpan rest = unread_.Rest();
    const size_t plain = CopyBytes(room.subspan(size), {rest.begin(), std::ranges::find(rest, MarkerPrefix)});
    size += plain;
    unread_.Skip(plain);
    const Result<Marker> marker = ReadMarker(unread_);
    if (!marker || *marker != Marker::Stuffing) {
      endsInRestart_ = marker && IsRestart(*marker);
      break;
    }
    room[size++] = MarkerPrefix;
  }
  bits_ = Bits{room.first(size)};
  bits_.Refill();
  predictors_ = {};
}

Status ScanDecoder::DecodeBlock(size_t component, Samples& samples) {
  const Component& tables = headers_.Components[component];
  const uint32_t dcSize = tables.DcCode->Decode(bits_);
  if (dcSize > LargestDcSize) return Status::Unsupported;
  predictors_[component] += ReadValue(bits_, dcSize);
  const int32_t dc = predictors_[component] * tables.Quantization->front();

  if (const uint32_t symbol = tables.AcCode->Decode(bits_); symbol == EndOfBlock) {
    InverseDctOfFlatBlock(dc, samples);
  } else {
    Coefficients coefficients{dc};
    TRY(ReadAcCoefficients(bits_, tables, symbol, coefficients));
    InverseDct(coefficients, samples);
  }
  return bits_.IsOverrun() ? Truncated : Status::Success;
}

}  // namespace tavrel::jpeg
