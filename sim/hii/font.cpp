/*
 * Turns characters into glyphs and draws them into bitmaps or onto the screen for the HII font
 * protocol. FindGlyph tries the built-in ranges and then the simple font packages in the HII
 * database; a glyph is a row of eight-pixel cells, so a string is simply the cells of its
 * characters put side by side. Draw does the pixel work for images, and also for the screen by way
 * of a temporary buffer. Glyphs are looked up on each call, so a font package counts from the
 * moment it is registered.
 */
#include "sim/hii/font.h"

#include "base/protocol.h"
#include "sim/hii/database.h"
#include "uefi/hii_font.h"

namespace tavrel::sim {
namespace {

using uefi::GlyphHeight;
using uefi::GlyphWidth;
using uefi::ImageOutput;
namespace Flag = uefi::TextOutFlag;

// Eight columns of pixels; a wide glyph is two of these.
using Cell = std::array<uint8_t, GlyphHeight>;
using Glyph = std::vector<Cell>;

constexpr char16_t Replacement = 0xFFFD;
constexpr std::pair<char16_t, char16_t> BuiltIn[] = {{0x20, 0x7E}, {0xA0, 0xFF}, {0x2190, 0x2193}, {0x2500, 0x25FF}};

struct Colors {
  Pixel Foreground = 0x98'98'98;
  Pixel Background = 0;
};

// The low byte of the code fills the rows between the margins, and a space stays blank. Setting
// bit 0 keeps other characters visible: 0x2500 would give an empty 0x00 but becomes 0x01.
// Neighbours can look alike, as 0x42 and 0x43 both give 0x43.
Cell PatternOf(char16_t character) {
  constexpr size_t Margin = 3;
  Cell cell{};
  if (character != u' ') std::fill(cell.begin() + Margin, cell.end() - Margin, static_cast<uint8_t>(character | 1));
  return cell;
}

// Narrow glyphs are stored ahead of wide ones, so they must all be read past to reach the wide
// part. A narrow hit returns one cell, a wide hit two. A package shorter than its counts claim
// ends in an error.
Result<Glyph> FindInPackage(ByteSpan package, char16_t character) {
  ByteReader in{package};
  const auto header = TRY(in.Read<uefi::HiiSimpleFontPackageHeader>());
  for (size_t i = 0; i < header.NarrowGlyphCount; ++i) {
    if (const auto glyph = TRY(in.Read<uefi::NarrowGlyph>()); glyph.Char == character) return Glyph{glyph.Rows};
  }
  for (size_t i = 0; i < header.WideGlyphCount; ++i) {
    if (const auto glyph = TRY(in.Read<uefi::WideGlyph>()); glyph.Char == character)
      return Glyph{glyph.LeftRows, glyph.RightRows};
  }
  return Status::NotFound;
}

Result<Glyph> FindGlyph(char16_t character) {
  // Built-in ranges win, so a package cannot replace the look of a Latin-1 letter, for example.
  for (const auto& [first, last] : BuiltIn) {
    if (character >= first && character <= last) return Glyph{PatternOf(character)};
  }
  for (const PackageList& list : PackageLists()) {
    for (const Bytes& package : list.Packages) {
      if (TypeOfPackage(package) != uefi::HiiPackageType::SimpleFonts) continue;
      // An error from one package, be it a missing character or a truncated table, just moves the
      // search on to the next.
      if (auto glyph = FindInPackage(package, character)) return glyph;
    }
  }
  return Status::NotFound;
}

// A mask bit that is set means the system colour, so the caller's colour is taken only where the
// bit is clear.
Colors ColorsOf(const uefi::FontDisplayInfo* font) {
  Colors colors;
  if (font == nullptr) return colors;
  if ((font->Mask & uefi::FontInfoMask::SystemForeground) == 0) colors.Foreground = font->Foreground;
  if ((font->Mask & uefi::FontInfoMask::SystemBackground) == 0) colors.Background = font->Background;
  return colors;
}

void Draw(const Glyph& cells, Colors colors, bool transparent, const ImageOutput& image, size_t left, size_t top) {
  // Clips at the right and bottom edges, so a start position outside the image draws nothing.
  for (size_t y = 0; y < GlyphHeight && top + y < image.Height; ++y) {
    for (size_t x = 0; x < cells.size() * GlyphWidth && left + x < image.Width; ++x) {
      // The highest bit is the leftmost pixel. For a row of 0x41, x = 1 shifts it to 0x82 and the
      // pixel is set; x = 2 gives 0x104, where bit 7 is clear. Past the first eight columns x /
      // GlyphWidth picks the next cell.
      const bool set = (cells[x / GlyphWidth][y] << x % GlyphWidth & 0x80) != 0;
      if (set || !transparent)
        image.Bitmap[(top + y) * image.Width + left + x] = set ? colors.Foreground : colors.Background;
    }
  }
}

// The bitmap starts zeroed, so it is black. The image and its bitmap are separate allocations that
// pass to the caller; until the release, a failed bitmap allocation still frees the image.
Result<ImageOutput*> NewImage(size_t width, size_t height) {
  auto image = TRY(Make<ImageOutput>(static_cast<uint16_t>(width), static_cast<uint16_t>(height)));
  TRY(CopyToPool(Bytes(width * height * sizeof(Pixel)), &image->Bitmap));
  return image.release();
}

Status DrawOnScreen(const Glyph& cells, Colors colors, bool transparent, const ImageOutput& screen, size_t x,
                    size_t y) {
  // Has to precede the subtractions below, which would wrap around for a position beyond the edge.
  if (cells.empty() || x >= screen.Width || y >= screen.Height) return Status::Success;
  const auto width = static_cast<uint16_t>(std::min(cells.size() * GlyphWidth, screen.Width - x));
  const auto height = static_cast<uint16_t>(std::min(GlyphHeight, screen.Height - y));
  std::vector<Pixel> pixels(width * height);
  uefi::GraphicsOutput* output = screen.Screen;
  // Draw leaves unset pixels alone in transparent mode, so the buffer must first hold what is on
  // the screen; otherwise the blit would paint them black.
  if (transparent)
    TRY(output->Blt(output, pixels.data(), uefi::BltOperation::VideoToBuffer, x, y, 0, 0, width, height, 0));
  Draw(cells, colors, transparent, {width, height, {pixels.data()}}, 0, 0);
  return output->Blt(output, pixels.data(), uefi::BltOperation::BufferToVideo, 0, 0, x, y, width, height, 0);
}

// One row only: nothing wraps.
Status StringToImage(uefi::HiiFont*, uint32_t flags, const char16_t* text, const uefi::FontDisplayInfo* font,
                     ImageOutput** image, size_t x, size_t y, uefi::TextRowInfo** rows, size_t* rowCount, size_t*) {
  constexpr size_t DefaultWidth = 800, DefaultHeight = 600;
  const bool onScreen = (flags & Flag::DirectToScreen) != 0;
  const bool transparent = (flags & Flag::Transparent) != 0;
  // A missing image is allowed only for opaque drawing into memory, since the screen and a
  // transparent background must already exist.
  if (text == nullptr || image == nullptr || ((onScreen || transparent) && *image == nullptr))
    return Status::InvalidParameter;
  Glyph cells;
  // With IgnoreIfNoGlyph this is empty, so an unknown character takes up no width; otherwise it
  // shows as the replacement pattern.
  const Glyph unknown = (flags & Flag::IgnoreIfNoGlyph) != 0 ? Glyph{} : Glyph{PatternOf(Replacement)};
  for (const char16_t character : StringView{text})
    std::ranges::copy(FindGlyph(character).ValueOr(unknown), std::back_inserter(cells));

  if (*image == nullptr) *image = TRY(NewImage(DefaultWidth, DefaultHeight));
  if (onScreen) {
    TRY(DrawOnScreen(cells, ColorsOf(font), transparent, **image, x, y));
  } else {
    Draw(cells, ColorsOf(font), transparent, **image, x, y);
  }
  if (rowCount != nullptr) *rowCount = 1;
  const uefi::TextRowInfo row{0, StringView{text}.size() - 1, GlyphHeight, cells.size() * GlyphWidth};
  return rows != nullptr ? CopyToPool(BytesOf(row), rows) : Status::Success;
}

Status GetGlyph(uefi::HiiFont*, char16_t character, const uefi::FontDisplayInfo* font, ImageOutput** image,
                size_t* baseline) {
  if (image == nullptr || *image != nullptr) return Status::InvalidParameter;
  const auto found = FindGlyph(character);
  const Glyph glyph = found.ValueOr({PatternOf(Replacement)});
  *image = TRY(NewImage(glyph.size() * GlyphWidth, GlyphHeight));
  Draw(glyph, ColorsOf(font), false, **image, 0, 0);
  if (baseline != nullptr) *baseline = 0;
  // The image is made in both cases, and the warning tells the caller that it shows the
  // replacement pattern.
  return found ? Status::Success : Status::WarnUnknownGlyph;
}

uefi::HiiFont gFont;

}  // namespace

void AddGlyphs(std::u16string_view narrow, std::u16string_view wide) {
  // The two counts are what follows the package header in a simple font package, and FindInPackage
  // relies on them to know where the narrow glyphs end.
  Bytes contents =
      ToBytes(BytesOf(std::array{static_cast<uint16_t>(narrow.size()), static_cast<uint16_t>(wide.size())}));
  for (const char16_t it : narrow) Append(contents, BytesOf(uefi::NarrowGlyph{it, 0, PatternOf(it)}));
  for (const char16_t it : wide) Append(contents, BytesOf(uefi::WideGlyph{it, 0, PatternOf(it), PatternOf(it)}));
  // The database refuses a second list with the same name and driver, so the name is taken from
  // the number of lists: with three present its first field is 3.
  const Guid unusedName{static_cast<uint32_t>(PackageLists().size())};
  std::ignore = AddPackageList(unusedName, {MakePackage(uefi::HiiPackageType::SimpleFonts, contents)});
}

void InstallHiiFont() {
  gFont = {.StringToImage = StringToImage, .GetGlyph = GetGlyph};
  InstallOnNewHandle(gFont);
}

}  // namespace tavrel::sim
