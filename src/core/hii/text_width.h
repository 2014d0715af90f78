// How much of the text screen a text takes, by the glyphs of the firmware's font. Escape sequences take none.
#pragma once

#include "base/string.h"

namespace tavrel {

inline constexpr size_t TextUnitsPerCell = 19;

// A wide character takes two cells, and one without a glyph as much as a blank.
size_t GetStringCells(StringView text);
inline size_t GetStringWidth(StringView text) { return GetStringCells(text) * TextUnitsPerCell; }

// The length of the longest beginning of the text that fits into so many cells.
size_t CountCharsInWidth(StringView text, size_t cells);

// Whether the firmware's font has a glyph for every character of the text that is drawn.
bool FontHasGlyphsFor(StringView text);

bool IsWideChar(char16_t character);

// Frees the widths that were looked up so far.
void FreeGlyphWidths();

}  // namespace tavrel
