// Single characters, rendered by FreeType from the font pack and then cached.
#pragma once

#include "display/fonts/font_size.h"
#include "display/pixels.h"

namespace tavrel {

// Status::Unsupported when the pack is missing or damaged; text then takes no room and draws nothing.
Status InitTrueTypeFonts();
void FreeTrueTypeFonts();

struct Glyph {
  int Advance = 0;
  Rect Box;         // From the pen's position on the baseline.
  Buffer Coverage;  // One byte for each pixel of the box.
};

// Valid until the next call. Control characters and width markers are empty, as is what cannot be rendered.
const Glyph& GetGlyph(char16_t character, FontSize size);

}  // namespace tavrel
