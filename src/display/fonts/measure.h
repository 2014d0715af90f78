// How much room text takes, and where its lines break.
#pragma once

#include "base/string.h"
#include "display/fonts/font_size.h"

namespace tavrel {

int GetStringPixelWidth(StringView text, FontSize font);
// The left edge of each character, and last the width of all.
Result<List<int>> MeasureStringGlyphs(StringView text, FontSize font);
size_t CharsFittingWidth(StringView text, FontSize font, int width);
// The boundary between characters that is nearest to `x`, which counts from the text's left edge.
size_t CharIndexAtX(StringView text, FontSize font, int x);

using TextLines = std::span<const StringView>;

// The lines are views of `text`. Its line ends, and each space at which a line was broken, are in none of them.
Result<List<StringView>> WrapTextToPixelWidth(StringView text, FontSize font, int width);

// A copy of the text; where that is too wide, its end gives way to "...".
Result<String> CutWithEllipsis(StringView text, FontSize font, int width);

// The characters before the first line feed.
constexpr size_t GetLineLength(StringView text) { return std::min(text.find(u'\n'), text.size()); }
// The lines from `first` to `last` of a text, with their line feeds.
StringView ExtractTextLines(StringView text, size_t first, size_t last);

}  // namespace tavrel
