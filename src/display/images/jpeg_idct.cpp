// Lee's fast cosine transform: that of N points is made of two of N/2, one for the even inputs and one for the odd.
#include "display/images/jpeg_idct.h"

namespace tavrel::jpeg {
namespace {

// In 64 bits no coefficient that a file can hold overflows.
template <size_t N>
using Points = std::array<int64_t, N>;

constexpr int FactorBits = 14;
// Coefficients are scaled up by so many bits, which the rounding errors then stay below.
constexpr int FractionBits = 8;
constexpr int64_t HalfRootOfTwo = 11585;

// 1 / (2 cos((2n + 1) pi / 2N)), by which the odd half's n-th output is multiplied.
template <size_t N>
constexpr Points<N / 2> OddFactors{};
template <>
constexpr Points<1> OddFactors<2>{HalfRootOfTwo};
template <>
constexpr Points<2> OddFactors<4>{8867, 21407};
template <>
constexpr Points<4> OddFactors<8>{8352, 9852, 14745, 41990};

int64_t Times(int64_t value, int64_t factor) { return value * factor >> FactorBits; }

// out[n] is the sum of in[k] cos((2n + 1) k pi / 2N).
template <size_t N>
[[gnu::always_inline]] inline Points<N> SumOfCosines(const Points<N>& in) {
  if constexpr (N == 1) {
    return in;
  } else {
    Points<N / 2> even;
    Points<N / 2> odd;
    for (size_t k = 0; k < N / 2; ++k) {
      even[k] = in[2 * k];
      odd[k] = in[2 * k + 1] + (k != 0 ? in[2 * k - 1] : 0);
    }
    even = SumOfCosines(even);
    odd = SumOfCosines(odd);
    Points<N> out;
    for (size_t n = 0; n < N / 2; ++n) {
      const int64_t scaled = Times(odd[n], OddFactors<N>[n]);
      out[n] = even[n] + scaled;
      out[N - 1 - n] = even[n] - scaled;
    }
    return out;
  }
}

// Twice the one-dimensional inverse transform; ToSample halves for both passes.
[[gnu::always_inline]] inline Points<BlockSide> Idct8(Points<BlockSide> in) {
  in[0] = Times(in[0], HalfRootOfTwo);
  return SumOfCosines(in);
}

int16_t ToSample(int64_t value) {
  constexpr int Shift = FractionBits + 2;
  return std::clamp<int64_t>((value + (1 << (Shift - 1))) >> Shift, INT8_MIN, INT8_MAX);
}

}  // namespace

void InverseDct(const Coefficients& coefficients, Samples& samples) {
  std::array<Points<BlockSide>, BlockSide> rows;
  for (size_t y = 0; y < BlockSide; ++y) {
    Points<BlockSide> row;
    for (size_t x = 0; x < BlockSide; ++x) row[x] = int64_t{coefficients[y * BlockSide + x]} << FractionBits;
    const bool isEmpty = (row[0] | row[1] | row[2] | row[3] | row[4] | row[5] | row[6] | row[7]) == 0;
    rows[y] = isEmpty ? Points<BlockSide>{} : Idct8(row);
  }
  for (size_t x = 0; x < BlockSide; ++x) {
    Points<BlockSide> column;
    for (size_t y = 0; y < BlockSide; ++y) column[y] = rows[y][x];
    column = Idct8(column);
    for (size_t y = 0; y < BlockSide; ++y) samples[y * BlockSide + x] = ToSample(column[y]);
  }
}

void InverseDctOfFlatBlock(int32_t dc, Samples& samples) {
  // The two passes each multiply by half the root of two.
  samples.fill(ToSample((int64_t{dc} << FractionBits) / 2));
}

}  // namespace tavrel::jpeg
