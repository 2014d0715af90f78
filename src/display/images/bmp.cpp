#include "display/images/bmp.h"

namespace tavrel {
namespace {

constexpr std::array<uint16_t, 5> AcceptedDepths{1, 4, 8, 24, 32};

bool IsAccepted(const BmpHeader& header) {
  return header.Signature == BmpHeader::Magic && header.InfoSize >= BmpHeader::BasicInfoSize &&
         header.Compression == 0 && std::ranges::count(AcceptedDepths, uint16_t{header.BitsPerPixel}) != 0;
}

constexpr auto FromBgr = [](auto bgr) { return Rgb(bgr[2], bgr[1], bgr[0]); };

// The palette is whatever lies between the headers and the pixels.
Result<Palette> ReadPalette(ByteSpan file, const BmpHeader& header) {
  constexpr size_t EntrySize = 4;
  ByteReader in{TRY(Slice(file, 0, header.PixelOffset))};
  TRY(in.Skip(size_t{BmpHeader::FileHeaderSize} + header.InfoSize));
  Palette palette{};
  const size_t count = std::min(palette.size(), in.Rest().size() / EntrySize);
  ConvertRow<EntrySize>(in.Rest(), std::span{palette}.first(count), FromBgr);
  return palette;
}

Result<Bitmap> Decode(ByteSpan file) {
  const auto header = TRY(ReadAt<BmpHeader>(file));
  if (!IsAccepted(header)) return Status::Unsupported;
  // The negative height of a top-down file fails here too.
  const Size size = TRY(CheckedImageSize(header.Width, header.Height));
  const Palette palette = TRY(ReadPalette(file, header));
  const size_t rowSize = PackedRowSize(size.Width, header.BitsPerPixel);
  const size_t stride = BmpStride(size.Width, header.BitsPerPixel);
  const ByteSpan rows = TRY(Slice(file, header.PixelOffset, stride * (size.Height - 1) + rowSize));

  Bitmap picture = TRY(UninitializedBitmap(size));
  for (int y = 0; y < size.Height; ++y) {
    const ByteSpan row = rows.subspan(stride * (size.Height - 1 - y), rowSize);
    switch (header.BitsPerPixel) {
      case 24: ConvertRow<3>(row, picture.Row(y), FromBgr); break;
      case 32: ConvertRow<4>(row, picture.Row(y), FromBgr); break;
      default: ExpandIndexes(row, header.BitsPerPixel, palette, picture.Row(y));
    }
  }
  return picture;
}

}  // namespace

Result<Bitmap> DecodeBmpToBlt(ByteSpan file) { return RefusingAsUnsupported(Decode(file)); }

}  // namespace tavrel
