#include "display/images/jpeg.h"

#include "display/images/jpeg_scan.h"
#include "display/images/raster.h"

namespace tavrel {
namespace jpeg {
namespace {

enum ComponentIndex : size_t { YComponent, CbComponent, CrComponent };

// What each chrominance sample of a block adds to the luminance to make red, green and blue.
struct Tints {
  Samples Red;
  Samples Green;
  Samples Blue;
};

Tints ComputeTints(const Samples& cb, const Samples& cr) {
  constexpr int FactorBits = 14;
  constexpr int LevelShift = 128;
  Tints tints;
  for (size_t i = 0; i < BlockSize; ++i) {
    tints.Red[i] = LevelShift + ((23400 * cr[i]) >> FactorBits);
    tints.Green[i] = LevelShift + ((-5638 * cb[i] - 11700 * cr[i]) >> FactorBits);
    tints.Blue[i] = LevelShift + ((5638 * cb[i] / 8 + 28190 * cb[i]) >> FactorBits);
  }
  return tints;
}

// One row of a block, worked on side by side.
using Lanes = int16_t __attribute__((ext_vector_type(BlockSide)));

// The samples from `first` on, each used `Repeats` times.
template <int Repeats>
Lanes Spread(const Samples& samples, size_t first) {
  Lanes lanes;
  for (size_t x = 0; x < BlockSide; ++x) lanes[x] = samples[first + x / Repeats];
  return lanes;
}

// Stores the part of a luminance block that lies in the picture. `inUnit` is its place within its coded unit.
template <int Subsampling>
void StoreBlock(const Samples& luminance, const Tints& tints, Point unit, Point inUnit, Bitmap& picture) {
  const Rect area = Rect::At(unit + inUnit, {BlockSide, BlockSide}).Intersection(picture.Bounds());
  for (int y = 0; y < area.Height; ++y) {
    const size_t firstTint = (inUnit.Y + y) / Subsampling * BlockSide + inUnit.X / Subsampling;
    const auto channel = [&](const Samples& tint) {
      const Lanes sum = Spread<1>(luminance, y * BlockSide) + Spread<Subsampling>(tint, firstTint);
      return __builtin_elementwise_min(__builtin_elementwise_max(sum, Lanes{}), Lanes{} + UINT8_MAX);
    };
    // Each pixel is two lanes: green and blue, then red.
    const Lanes low = channel(tints.Green) << 8 | channel(tints.Blue);
    const auto pixels =
        __builtin_shufflevector(low, channel(tints.Red), 0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
    Pixel* const to = &picture.Row(area.Y + y)[area.X];
    // A copy of a constant size is two instructions, any other a call.
    if (area.Width == BlockSide) {
      __builtin_memcpy(to, &pixels, sizeof pixels);
    } else {
      __builtin_memcpy(to, &pixels, area.Width * sizeof(Pixel));
    }
  }
}

// A coded unit is one or four luminance blocks, and one block of each chrominance for them all.
template <int Subsampling>
Status DecodeUnit(ScanDecoder& scan, Point origin, Bitmap& picture) {
  std::array<Samples, Subsampling * Subsampling> luminance;
  Samples cb;
  Samples cr;
  scan.BeginUnit();
  for (Samples& block : luminance) TRY(scan.DecodeBlock(YComponent, block));
  TRY(scan.DecodeBlock(CbComponent, cb));
  TRY(scan.DecodeBlock(CrComponent, cr));

  const Tints tints = ComputeTints(cb, cr);
  for (int i = 0; i < Subsampling * Subsampling; ++i) {
    const Point inUnit{i % Subsampling * BlockSide, i / Subsampling * BlockSide};
    StoreBlock<Subsampling>(luminance[i], tints, origin, inUnit, picture);
  }
  return Status::Success;
}

template <int Subsampling>
Result<Bitmap> DecodeUnits(const Headers& headers) {
  constexpr int UnitSide = Subsampling * BlockSide;
  // Each block takes two codes at least.
  constexpr size_t FewestBitsPerUnit = 2 * (Subsampling * Subsampling + 2);
  const Size size = headers.Extent;
  const size_t unitCount = DivideRoundingUp(size.Width, UnitSide) * DivideRoundingUp(size.Height, UnitSide);
  if (unitCount * FewestBitsPerUnit > headers.Scan.size() * 8) return Truncated;

  ScanDecoder scan = TRY(ScanDecoder::Open(headers));
  Bitmap picture = TRY(UninitializedBitmap(size));
  for (int y = 0; y < size.Height; y += UnitSide) {
    for (int x = 0; x < size.Width; x += UnitSide) TRY(DecodeUnit<Subsampling>(scan, {x, y}, picture));
  }
  return picture;
}

Result<Bitmap> Decode(ByteSpan file) {
  if (!IsJpeg(file)) return Status::Unsupported;
  const auto headers = TRY(ParseHeaders(file));
  return headers->Subsampling == 1 ? DecodeUnits<1>(*headers) : DecodeUnits<2>(*headers);
}

}  // namespace
}  // namespace jpeg

bool IsJpeg(ByteSpan file) { return StartsWithText(file, "\xFF\xD8"); }

Result<Bitmap> DecodeJpegToBlt(ByteSpan file) { return RefusingAsUnsupported(jpeg::Decode(file)); }

}  // namespace tavrel
