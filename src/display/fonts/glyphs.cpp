#include "display/fonts/glyphs.h"

#include <freetype/freetype.h>

#include "base/escapes.h"
#include "base/firmware_volume.h"
#include "base/scope.h"
#include "display/fonts/font_pack.h"
#include "display/fonts/freetype_pool.h"

namespace tavrel {
namespace {

constexpr int SubpixelBits = 6;  // FreeType measures in 64ths of a pixel.

class FontFaces : Pinned {
 public:
  ~FontFaces() { FT_Done_FreeType(library_); }

  Status Open() {
    if (FT_Init_FreeType(&library_) != FT_Err_Ok) return Status::Unsupported;
    pack_ = TRY(ReadFvRawSection(FontPackGuid));
    for (const PackedFace& packed : TRY(ParseFontPack(pack_))) {
      FT_Face face = nullptr;
      const auto size = static_cast<FT_Long>(packed.Data.size());
      if (FT_New_Memory_Face(library_, packed.Data.data(), size, 0, &face) != FT_Err_Ok) return Status::Unsupported;
      TRY(faces_.Append({face, packed.First, packed.Last}));
    }
    return Status::Success;
  }

  Result<Glyph> Render(char16_t character, FontSize size) {
    const FT_Face face = FaceForChar(character);
    if (face == nullptr) return Status::NotFound;
    const FreeTypeReserve reserve;
    if (!reserve.IsComplete()) return Status::OutOfResources;
    if (FT_Set_Pixel_Sizes(face, size.Width, size.Height) != FT_Err_Ok) return Status::Unsupported;
    if (FT_Load_Char(face, character, FT_LOAD_RENDER) != FT_Err_Ok) return Status::Unsupported;

    const FT_GlyphSlotRec& slot = *face->glyph;
    const FT_Bitmap& bitmap = slot.bitmap;
    return Glyph{static_cast<int>(slot.advance.x >> SubpixelBits),
                 {slot.bitmap_left, -slot.bitmap_top, bitmap.pitch, static_cast<int>(bitmap.rows)},
                 TRY(Buffer::CopyOf({bitmap.buffer, size_t{bitmap.rows} * bitmap.pitch}))};
  }

 private:
  struct Face {
    FT_Face Handle;
    char16_t First;
    char16_t Last;
  };

  // The first face serves what no range holds.
  FT_Face FaceForChar(char16_t character) const {
    if (faces_.empty()) return nullptr;
    const Face* face = FindIf(faces_, [=](const Face& f) { return character >= f.First && character <= f.Last; });
    return face != nullptr ? face->Handle : faces_[0].Handle;
  }

  Buffer pack_;
  FT_Library library_ = nullptr;  // It owns the faces.
  List<Face> faces_;
};

// Of a fixed size: a glyph can only be in one set of four, where it displaces the oldest.
class GlyphCache {
 public:
  const Glyph* Find(char16_t character, FontSize size) {
    const Entry* entry = FindIf(SetOf(character, size), [=](const Entry& candidate) {
      return candidate.Character == character && candidate.Size == size;
    });
    return entry != nullptr ? &entry->Rendered : nullptr;
  }

  const Glyph& Add(char16_t character, FontSize size, Glyph glyph) {
    Set& set = SetOf(character, size);
    std::shift_right(set.begin(), set.end(), 1);
    set.front() = {character, size, std::move(glyph)};
    return set.front().Rendered;
  }

 private:
  struct Entry {
    char16_t Character = 0;
    FontSize Size;
    Glyph Rendered;
  };
  using Set = std::array<Entry, 4>;

  Set& SetOf(char16_t character, FontSize size) {
    constexpr size_t SetsBetweenSizes = 97;  // Keeps the sizes of printable ASCII out of each other's way.
    return sets_[(character + size.Height * SetsBetweenSizes) % sets_.size()];
  }

  std::array<Set, 512> sets_;
};

struct Fonts {
  FontFaces Faces;
  GlyphCache Cache;
};

constinit Owned<Fonts> gFonts;
constinit const Glyph NoGlyph;

}  // namespace

Status InitTrueTypeFonts() {
  if (gFonts) return Status::Success;
  Owned<Fonts> fonts = TRY(Make<Fonts>());
  if (IsError(fonts->Faces.Open())) return Status::Unsupported;
  gFonts = std::move(fonts);
  return Status::Success;
}

void FreeTrueTypeFonts() { gFonts.reset(); }

const Glyph& GetGlyph(char16_t character, FontSize size) {
  if (!gFonts || character < u' ' || IsWidthMarker(character)) return NoGlyph;
  if (const Glyph* known = gFonts->Cache.Find(character, size)) return *known;
  // Timers draw text too, and FreeType must not be entered twice.
  const TplScope guard{Tpl::Notify};
  auto glyph = gFonts->Faces.Render(character, size);
  return glyph ? gFonts->Cache.Add(character, size, std::move(*glyph)) : NoGlyph;
}

}  // namespace tavrel
