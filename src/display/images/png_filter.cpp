/*
 * Undoes the filter of one PNG row by adding to its bytes a prediction from their left, upper and
 * upper left neighbours. PngUnfilterRow picks the template for the pixel size and Unfilter the
 * prediction. AddPredictions walks the row from left to right, because each result is the next
 * pixel's left neighbour.
 */
#include "display/images/png_filter.h"

namespace tavrel {
namespace {

enum class Filter : uint8_t { None, Sub, Up, Average, Paeth };

// A pixel depends on the one to its left, but its bytes not on each other: they are worked on side by side, one a lane.
using PixelBytes = uint8_t __attribute__((ext_vector_type(PngRowSlack)));
using Lanes = int16_t __attribute__((ext_vector_type(PngRowSlack)));

// Widened to 16 bits, so that sums up to 510 and negative differences fit.
Lanes Load(const uint8_t* pixel) {
  PixelBytes bytes;
  __builtin_memcpy(&bytes, pixel, sizeof bytes);
  return __builtin_convertvector(bytes, Lanes);
}

template <size_t PixelSize>
void Store(uint8_t* pixel, Lanes lanes) {
  // Just PixelSize bytes are written. The other lanes come from the bytes after this pixel, which
  // are still filtered.
  const auto bytes = __builtin_bit_cast(uint64_t, __builtin_convertvector(lanes, PixelBytes));
  __builtin_memcpy(pixel, &bytes, PixelSize);
}

// The neighbour that is nearest to left + above - corner.
Lanes PaethPredictor(Lanes left, Lanes above, Lanes corner) {
  // With left 10, above 20 and corner 12 the target is 18 and the distances are 8, 2 and 6, so
  // above is taken. Ties go to left, then to above.
  const Lanes fromLeft = __builtin_elementwise_abs(above - corner);
  const Lanes fromAbove = __builtin_elementwise_abs(left - corner);
  const Lanes fromCorner = __builtin_elementwise_abs((above - corner) + (left - corner));
  const Lanes upper = fromAbove > fromCorner ? corner : above;
  return fromLeft > __builtin_elementwise_min(fromAbove, fromCorner) ? upper : left;
}

template <size_t PixelSize>
void AddPredictions(MutableByteSpan row, ByteSpan rowAbove, auto predict) {
  Lanes left{};
  Lanes corner{};
  for (size_t i = 0; i < row.size(); i += PixelSize) {
    const Lanes above = Load(&rowAbove[i]);
    // Bytes wrap: 200 + 100 gives 44. This must happen here, as the next prediction uses the
    // result.
    left = (Load(&row[i]) + predict(left, above, corner)) & 0xFF;
    corner = above;
    Store<PixelSize>(&row[i], left);
  }
}

template <size_t PixelSize>
Status Unfilter(Filter filter, MutableByteSpan row, ByteSpan rowAbove) {
  const auto add = [&](auto predict) { AddPredictions<PixelSize>(row, rowAbove, predict); };
  switch (filter) {
    case Filter::None: break;
    case Filter::Sub: add([](Lanes left, Lanes, Lanes) { return left; }); break;
    case Filter::Up:
      for (size_t i = 0; i < row.size(); ++i) row[i] += rowAbove[i];
      break;
    case Filter::Average: add([](Lanes left, Lanes above, Lanes) { return (left + above) >> 1; }); break;
    case Filter::Paeth: add(PaethPredictor); break;
    // A Filter can hold any byte, and those from 5 on end up here.
    default: return Status::Unsupported;
  }
  return Status::Success;
}

}  // namespace

Status PngUnfilterRow(uint8_t filterType, MutableByteSpan row, ByteSpan above, size_t pixelSize) {
  const Filter filter{filterType};
  switch (pixelSize) {
    case 1: return Unfilter<1>(filter, row, above);
    case 2: return Unfilter<2>(filter, row, above);
    case 3: return Unfilter<3>(filter, row, above);
    case 4: return Unfilter<4>(filter, row, above);
    case 6: return Unfilter<6>(filter, row, above);
    default: return Status::Unsupported;
  }
}

}  // namespace tavrel
