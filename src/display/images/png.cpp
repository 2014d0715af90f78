/*
 * Decodes PNG files in two stages. Unpack joins the image data of the chunks, turns the header
 * into a Layout and inflates the data into one buffer of filtered rows, whose exact size follows
 * from the layout. DecodePngToBlt then runs DecodePass for each pass, in order, since the passes
 * share one span that moves forward through that buffer. A pass undoes each row's filter in place,
 * because the next row is predicted from the result, and converts the row to pixels.
 */
#include "display/images/png.h"

#include "core/inflate/inflate.h"
#include "display/images/png_filter.h"
#include "display/images/raster.h"

namespace tavrel {
namespace {

constexpr std::string_view Signature = "\x89PNG\r\n\x1A\n";

enum class ColorType : uint8_t { Grey = 0, Rgb = 2, Indexed = 3, GreyAlpha = 4, Rgba = 6 };
enum class Interlace : uint8_t { None, Adam7 };

struct Form {
  ColorType Color;
  uint8_t Depth;
  uint8_t BitsPerPixel;
};

// BitsPerPixel is Depth times the samples of a pixel: RGB of 16 bits has 3 * 16 = 48.
constexpr Form AcceptedForms[] = {
    {ColorType::Grey, 1, 1},    {ColorType::Grey, 8, 8},    {ColorType::Rgb, 8, 24},       {ColorType::Rgb, 16, 48},
    {ColorType::Indexed, 4, 4}, {ColorType::Indexed, 8, 8}, {ColorType::GreyAlpha, 8, 16}, {ColorType::Rgba, 8, 32},
};

// The pixels that one pass stores: every Step-th from First on.
struct Pass {
  Point First;
  Point Step;

  // A small image has passes without pixels, and those have no rows either.
  Size Extent(Size image) const {
    // Rounds up. With First.X 4 and Step.X 8, a width of 4 gives 7 / 8 = 0 columns and a width of
    // 5 gives 8 / 8 = 1.
    const int columns = (image.Width - First.X + Step.X - 1) / Step.X;
    const int rows = (image.Height - First.Y + Step.Y - 1) / Step.Y;
    return {columns, columns != 0 ? rows : 0};
  }
};

constexpr Pass SinglePass[] = {{{0, 0}, {1, 1}}};
// In the order in which the file stores them. Together they set every pixel once, which the
// uninitialized bitmap relies on.
constexpr Pass Adam7Passes[] = {{{0, 0}, {8, 8}}, {{4, 0}, {8, 8}}, {{0, 4}, {4, 8}}, {{2, 0}, {4, 4}},
                                {{0, 2}, {2, 4}}, {{1, 0}, {2, 2}}, {{0, 1}, {1, 2}}};

// The spans point into the file, which must outlive them. ImageData is a joined copy, because the
// compressed stream may be split between chunks at any byte.
struct Chunks {
  ByteSpan Header;
  ByteSpan Colors;
  std::optional<ByteSpan> Transparency;
  Buffer ImageData;
};

// All that is needed to make pixels of the image data.
struct Layout : Form {
  Size Extent;
  std::span<const Pass> Passes;
  Palette Colors;
};

Result<Chunks> ReadChunks(ByteSpan file) {
  constexpr size_t TypeSize = 4;
  constexpr size_t CrcSize = 4;
  Chunks chunks;
  // The data of the chunks lies within the file, so it cannot outgrow this.
  TRY(chunks.ImageData.Reserve(file.size()));
  ByteReader in{file};
  TRY(in.Skip(Signature.size()));
  // Ends at IEND or when a read runs out of file. A repeated chunk replaces the one before, except
  // that the data of IDAT chunks adds up.
  for (;;) {
    const uint32_t length = TRY(in.BigEndianU32());
    const ByteSpan type = TRY(in.Bytes(TypeSize));
    const ByteSpan data = TRY(in.Bytes(length));
    TRY(in.Skip(CrcSize));
    if (StartsWithText(type, "IEND")) return chunks;
    if (StartsWithText(type, "IHDR")) chunks.Header = data;
    if (StartsWithText(type, "PLTE")) chunks.Colors = data;
    if (StartsWithText(type, "tRNS")) chunks.Transparency = data;
    if (StartsWithText(type, "IDAT")) TRY(chunks.ImageData.AppendAll(data));
  }
}

// Grey samples are looked up like indexes. Only those of 8 bits can have a transparent value.
Palette GreyPalette(uint8_t depth, ByteSpan transparency) {
  if (depth == 1) return {AlphaBits | Black, AlphaBits | White};
  Palette palette;
  for (size_t grey = 0; grey < palette.size(); ++grey) palette[grey] = AlphaBits | Rgb(grey, grey, grey);
  // The value is stored in 16 bits: 00 80 makes grey 128 transparent, while 01 00 is outside the
  // palette and changes nothing.
  if (const auto key = ByteReader{transparency}.BigEndianU16(); key && *key < palette.size())
    palette[*key] &= ~AlphaBits;
  return palette;
}

Result<Layout> ReadLayout(const Chunks& chunks) {
  ByteReader in{chunks.Header};
  const uint32_t width = TRY(in.BigEndianU32());
  const uint32_t height = TRY(in.BigEndianU32());
  const uint8_t depth = TRY(in.U8());
  const auto color = TRY(in.Read<ColorType>());
  TRY(in.Skip(2));  // The compression and filter methods, of which only one each exists.
  const auto interlace = TRY(in.Read<Interlace>());

  const Form* form = FindIf(AcceptedForms, [&](const Form& f) { return f.Color == color && f.Depth == depth; });
  if (form == nullptr) return Status::Unsupported;
  if (interlace != Interlace::None && (interlace != Interlace::Adam7 || depth < 8)) return Status::Unsupported;
  if (chunks.Colors.size() % 3 != 0) return Status::Unsupported;
  if (chunks.Transparency && (color == ColorType::GreyAlpha || color == ColorType::Rgba)) return Status::Unsupported;

  Layout layout{*form, TRY(CheckedImageSize(width, height)), SinglePass};
  if (interlace == Interlace::Adam7) layout.Passes = Adam7Passes;
  layout.Colors = color == ColorType::Grey ? GreyPalette(depth, chunks.Transparency.value_or(ByteSpan{}))
                                           : ReadRgbPalette(chunks.Colors, AlphaBits);
  return layout;
}

// The size of all rows of all passes, each led by its filter type.
size_t FilteredSize(const Layout& layout) {
  size_t size = 0;
  for (const Pass& pass : layout.Passes) {
    const Size extent = pass.Extent(layout.Extent);
    // A row of 10 pixels of 1 bit takes 1 + 2 = 3 bytes. A pass without pixels has height 0 and
    // adds nothing.
    size += (1 + PackedRowSize(extent.Width, layout.BitsPerPixel)) * extent.Height;
  }
  return size;
}

// The stream must hold exactly `size` bytes. The buffer has the filters' slack after them.
Result<Buffer> InflateZlibStream(ByteSpan stream, size_t size) {
  constexpr uint8_t MethodMask = 0x0F;
  constexpr uint8_t DeflateMethod = 8;
  constexpr uint8_t PresetDictionary = 0x20;
  ByteReader in{stream};
  const uint8_t method = TRY(in.U8()) & MethodMask;
  const uint8_t flags = TRY(in.U8());
  if (method != DeflateMethod || (flags & PresetDictionary) != 0) return Status::Unsupported;
  // Bounds what the stream can give before memory is taken, so that a short file does not lead to
  // a huge allocation.
  if (size > stream.size() * LargestInflateRatio) return Truncated;

  auto bytes = TRY(Buffer::Uninitialized(size + PngRowSlack));
  const Inflated inflated = InflateBuffer(std::span{bytes}.first(size), in.Rest());
  // The buffer began uninitialized, so a stream that ends early would leave rows with undefined
  // contents.
  if (inflated.Outcome != InflateResult::Done || inflated.Produced != size) return Status::Unsupported;
  // PngUnfilterRow loads eight bytes at a time and so can read past the last row. For earlier
  // rows, what follows them in the buffer serves as slack.
  std::ranges::fill(std::span{bytes}.last(PngRowSlack), 0);
  return bytes;
}

// Red and blue change places. On the whole word, because the compiler can then do several pixels at once.
Pixel FromRgba(std::span<const uint8_t, 4> bytes) {
  constexpr uint32_t RedAndBlue = 0x00FF00FF;
  const auto word = ReadPadded<uint32_t>(bytes);
  // On a little-endian machine the bytes 11 22 33 44 are 0x44332211. Red and blue, 0x00330011,
  // turn into 0x00110033, and with the rest, 0x44002200, that makes 0x44112233.
  return std::rotl(word & RedAndBlue, 16) | (word & ~RedAndBlue);
}

void ConvertPixels(const Layout& layout, ByteSpan row, std::span<Pixel> pixels) {
  switch (layout.Color) {
    case ColorType::Grey:
    case ColorType::Indexed: return ExpandIndexes(row, layout.Depth, layout.Colors, pixels);
    case ColorType::GreyAlpha:
      return ConvertRow<2>(row, pixels, [](auto s) { return WithAlpha(Rgb(s[0], s[0], s[0]), s[1]); });
    case ColorType::Rgb:
      if (layout.Depth == 8)
        return ConvertRow<3>(row, pixels, [](auto s) { return AlphaBits | Rgb(s[0], s[1], s[2]); });
      // Samples of 16 bits have their high byte first. The low one is dropped.
      return ConvertRow<6>(row, pixels, [](auto s) { return AlphaBits | Rgb(s[0], s[2], s[4]); });
    case ColorType::Rgba: return ConvertRow<4>(row, pixels, FromRgba);
  }
}

// Takes the pass's rows from the front of `filtered`.
Status DecodePass(const Layout& layout, const Pass& pass, MutableByteSpan& filtered, Bitmap& picture) {
  const Size extent = pass.Extent(layout.Extent);
  const size_t rowSize = PackedRowSize(extent.Width, layout.BitsPerPixel);
  // Each pass starts its predictions afresh from a row of zeros, which needs the slack as well.
  const auto zeros = TRY(Buffer::WithSize(rowSize + PngRowSlack));
  // Where a pass skips columns, its row is converted here without gaps and then spread. Otherwise
  // this stays empty and the pixels go straight into the picture.
  auto scattered = TRY(List<Pixel>::Uninitialized(pass.Step.X > 1 ? extent.Width : 0));
  ByteSpan above = std::span{zeros}.first(rowSize);
  for (int y = 0; y < extent.Height; ++y) {
    const MutableByteSpan row = filtered.subspan(1, rowSize);
    // Rounding up gives pixels of 1 or 4 bits a distance of one byte, as the format demands.
    TRY(PngUnfilterRow(filtered.front(), row, above, PackedRowSize(1, layout.BitsPerPixel)));
    // Moves the caller's span, so that the next pass finds its own rows at the front.
    filtered = filtered.subspan(1 + rowSize);
    above = row;

    const std::span<Pixel> pixels = picture.Row(pass.First.Y + y * pass.Step.Y);
    ConvertPixels(layout, row, pass.Step.X > 1 ? std::span{scattered} : pixels);
    // For the pass from column 4 in steps of 8, pixels 0 and 1 go to columns 4 and 12.
    for (size_t x = 0; x < scattered.size(); ++x) pixels[pass.First.X + x * pass.Step.X] = scattered[x];
  }
  return Status::Success;
}

struct FilteredImage {
  Layout Format;
  Buffer Rows;
};

Result<FilteredImage> Unpack(ByteSpan file) {
  if (!IsPng(file)) return Status::Unsupported;
  const Chunks chunks = TRY(ReadChunks(file));
  const Layout layout = TRY(ReadLayout(chunks));
  // The layout is copied with its palette, so the result does not depend on the chunks, which are
  // gone after the return.
  return FilteredImage{layout, TRY(InflateZlibStream(chunks.ImageData, FilteredSize(layout)))};
}

}  // namespace

bool IsPng(ByteSpan file) { return StartsWithText(file, Signature); }

Result<Bitmap> DecodePngToBlt(ByteSpan file) {
  auto image = Unpack(file);
  // Every failure of Unpack, a lack of memory included, comes out as ProtocolError. A failure to
  // allocate the bitmap below keeps its own status.
  if (!image) return Status::ProtocolError;
  Bitmap picture = TRY(UninitializedBitmap(image->Format.Extent));
  MutableByteSpan rows = image->Rows;
  for (const Pass& pass : image->Format.Passes) {
    if (IsError(DecodePass(image->Format, pass, rows, picture))) return Status::ProtocolError;
  }
  return picture;
}

}  // namespace tavrel
