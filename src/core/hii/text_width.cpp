#include "core/hii/text_width.h"

#include "base/escapes.h"
#include "core/hii/protocols.h"

namespace tavrel {
namespace {

constexpr size_t CharacterCount = 0x10000;

// In pixels, by character; 0 until it has been looked up.
constinit Buffer gGlyphWidths;

// Status::NotFound for a character without a glyph.
Result<uint8_t> AskGlyphWidth(char16_t character) {
  uefi::ImageOutput* glyph = nullptr;
  const Status status = gHiiFont->GetGlyph(gHiiFont, character, nullptr, &glyph, nullptr);
  TRY(status);
  const Owned<uefi::ImageOutput> image{glyph};
  const Owned<Pixel> pixels{image ? image->Bitmap : nullptr};
  if (!image || status == Status::WarnUnknownGlyph) return Status::NotFound;
  return static_cast<uint8_t>(image->Width);
}

Result<uint8_t> LookUpGlyphWidth(char16_t character) {
  if (gGlyphWidths.empty()) gGlyphWidths = Buffer::WithSize(CharacterCount).ValueOr({});
  if (!gGlyphWidths.empty() && gGlyphWidths[character] != 0) return gGlyphWidths[character];
  const auto width = AskGlyphWidth(character);
  // This is not kept: a driver may still bring a font that has the glyph.
  if (width.Error() == Status::NotFound && character != u' ') return LookUpGlyphWidth(u' ');
  if (width && !gGlyphWidths.empty()) gGlyphWidths[character] = *width;
  return width;
}

}  // namespace

size_t GetStringCells(StringView text) {
  size_t pixels = 0;
  while (!text.empty()) {
    const StringView unit = TakeTextUnit(text);
    if (!IsDrawnUnit(unit)) continue;
    const auto width = LookUpGlyphWidth(unit.front());
    if (!width) break;
    pixels += *width;
  }
  return pixels / uefi::GlyphWidth;
}

size_t CountCharsInWidth(StringView text, size_t cells) {
  size_t length = 0;
  while (!text.empty()) {
    const StringView unit = TakeTextUnit(text);
    const size_t needed = GetStringCells(unit);
    if (needed > cells) break;
    cells -= needed;
    length += unit.size();
  }
  return length;
}

bool FontHasGlyphsFor(StringView text) {
  while (!text.empty()) {
    const StringView unit = TakeTextUnit(text);
    // Line breaks and the like are the console's own business.
    if (!IsDrawnUnit(unit) || unit.front() < u' ') continue;
    const bool known = !gGlyphWidths.empty() && gGlyphWidths[unit.front()] != 0;
    if (!known && !AskGlyphWidth(unit.front())) return false;
  }
  return true;
}

bool IsWideChar(char16_t character) { return GetStringCells({&character, 1}) == 2; }

void FreeGlyphWidths() { gGlyphWidths.Clear(); }

}  // namespace tavrel
