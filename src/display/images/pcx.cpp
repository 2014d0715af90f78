/*
 * Turns a PCX file into a bitmap, reading it once from front to back. Decode checks the header and
 * the sizes first, takes the palette from the header or from the end of the file, and then lets
 * DecodeLine unpack one line after another into a reused buffer, from which ExpandIndexes makes a
 * row of pixels. DecodePcxToBlt passes the result through RefusingAsUnsupported.
 */
#include "display/images/pcx.h"

#include "display/images/raster.h"

namespace tavrel {
namespace {

struct PcxHeader {
  uint8_t Manufacturer;
  uint8_t Version;
  uint8_t Encoding;
  uint8_t BitsPerPixel;
  uint16_t Left;
  uint16_t Top;
  uint16_t LastColumn;
  uint16_t LastRow;
  uint16_t DotsPerInch[2];
  uint8_t SmallPalette[16 * 3];
  uint8_t Reserved;
  uint8_t Planes;
  uint16_t BytesPerLine;
  uint8_t Unused[60];
};
static_assert(sizeof(PcxHeader) == 128);

constexpr uint8_t PcxManufacturer = 0x0A;
constexpr uint8_t RunLengthEncoding = 1;
constexpr uint8_t VersionWithPalette = 5;
constexpr size_t LargePaletteSize = 256 * 3;

// A byte from RunMark on counts how often the next one is repeated.
constexpr uint8_t RunMark = 0xC0;
// Two bytes give at most 63, which is 31.5 for each, rounded up to 32.
constexpr size_t LargestRatio = DivideRoundingUp(0xFF - RunMark, 2);

bool IsAccepted(const PcxHeader& header) {
  return header.Version == VersionWithPalette && header.Planes == 1 &&
         (header.BitsPerPixel == 4 || header.BitsPerPixel == 8);
}

// What a run has left at the end of the line is dropped.
Status DecodeLine(ByteReader& in, MutableByteSpan line) {
  while (!line.empty()) {
    uint8_t value = TRY(in.U8());
    size_t count = 1;
    if (value >= RunMark) {
      // A count of 0 fills nothing, but its two bytes are used up, so the loop still ends when the
      // input does.
      count = std::min<size_t>(value - RunMark, line.size());
      value = TRY(in.U8());
    }
    std::ranges::fill(line.first(count), value);
    line = line.subspan(count);
  }
  return Status::Success;
}

Result<Bitmap> Decode(ByteSpan file) {
  ByteReader in{file};
  const auto header = TRY(in.Read<PcxHeader>());
  if (!IsPcx(file) || !IsAccepted(header)) return Status::Unsupported;
  // Both ends are included: columns 0 to 639 give 640. In 16 bits 65536 wraps to 0, which
  // CheckedImageSize refuses.
  const uint16_t width = header.LastColumn - header.Left + 1;
  const uint16_t height = header.LastRow - header.Top + 1;
  const Size size = TRY(CheckedImageSize(width, height));
  // ExpandIndexes relies on this to stay within the line: 5 pixels of 4 bits need 3 bytes.
  if (header.BytesPerLine < PackedRowSize(width, header.BitsPerPixel)) return Status::Unsupported;

  // A file of 256 colours ends with its palette.
  const size_t tailSize = header.BitsPerPixel == 8 ? LargePaletteSize : 0;
  // Must come before the subtraction below, which would wrap.
  if (in.Rest().size() < tailSize) return Truncated;
  const Palette palette = ReadRgbPalette(tailSize != 0 ? file.last(tailSize) : ByteSpan{header.SmallPalette});
  ByteReader runs{in.Rest().first(in.Rest().size() - tailSize)};
  // Refuses a picture that the remaining bytes cannot fill, before memory is taken for it.
  if (size_t{header.BytesPerLine} * height > runs.Rest().size() * LargestRatio) return Truncated;

  auto line = TRY(Buffer::Uninitialized(header.BytesPerLine));
  Bitmap picture = TRY(UninitializedBitmap(size));
  for (int y = 0; y < size.Height; ++y) {
    TRY(DecodeLine(runs, line));
    ExpandIndexes(line, header.BitsPerPixel, palette, picture.Row(y));
  }
  return picture;
}

}  // namespace

bool IsPcx(ByteSpan file) {
  const auto header = ReadPadded<PcxHeader>(file);
  return header.Manufacturer == PcxManufacturer && header.Encoding == RunLengthEncoding;
}

Result<Bitmap> DecodePcxToBlt(ByteSpan file) { return RefusingAsUnsupported(Decode(file)); }

}  // namespace tavrel
