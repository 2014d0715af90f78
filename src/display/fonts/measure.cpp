#include "display/fonts/measure.h"

#include "display/fonts/glyphs.h"

namespace tavrel {
namespace {

// From here on the scripts do without spaces between words.
constexpr char16_t FirstCjkCharacter = 0x3001;

// Takes as much off the front of a paragraph as makes one line.
StringView TakeLine(StringView& paragraph, FontSize font, int width) {
  const size_t fitting = CharsFittingWidth(paragraph, font, width);
  if (fitting == paragraph.size()) return std::exchange(paragraph, {});

  const bool inWords = fitting > 1 && paragraph[fitting - 1] < FirstCjkCharacter;
  const size_t space = inWords ? paragraph.rfind(u' ', fitting - 1) : StringView::npos;
  const bool atSpace = space != StringView::npos && space > 0;
  const StringView line = paragraph.substr(0, atSpace ? space : std::max<size_t>(fitting, 2) - 1);
  paragraph.remove_prefix(line.size() + (atSpace ? 1 : 0));
  return line;
}

StringView SkipLines(StringView text, size_t count) {
  for (; count > 0 && !text.empty(); --count) TakeUntil(text, u'\n');
  return text;
}

}  // namespace

int GetStringPixelWidth(StringView text, FontSize font) {
  int width = 0;
  for (const char16_t character : text) width += GetGlyph(character, font).Advance;
  return width;
}

Result<List<int>> MeasureStringGlyphs(StringView text, FontSize font) {
  auto edges = TRY(List<int>::WithSize(text.size() + 1));
  for (size_t i = 0; i < text.size(); ++i) edges[i + 1] = edges[i] + GetGlyph(text[i], font).Advance;
  return edges;
}

size_t CharsFittingWidth(StringView text, FontSize font, int width) {
  for (size_t i = 0; i < text.size(); ++i) {
    width -= GetGlyph(text[i], font).Advance;
    if (width < 0) return i;
  }
  return text.size();
}

size_t CharIndexAtX(StringView text, FontSize font, int x) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int advance = GetGlyph(text[i], font).Advance;
    if (x <= advance / 2) return i;
    x -= advance;
  }
  return text.size();
}

Result<List<StringView>> WrapTextToPixelWidth(StringView text, FontSize font, int width) {
  List<StringView> lines;
  while (!text.empty()) {
    StringView paragraph = TakeUntil(text, u'\n');
    while (paragraph.starts_with(u'\r')) paragraph.remove_prefix(1);
    while (paragraph.ends_with(u'\r')) paragraph.remove_suffix(1);
    do {
      TRY(lines.Append(TakeLine(paragraph, font, width)));
    } while (!paragraph.empty());
  }
  return lines;
}

Result<String> CutWithEllipsis(StringView text, FontSize font, int width) {
  constexpr size_t RoomForEllipsis = 4;
  const size_t fitting = CharsFittingWidth(text, font, width);
  if (fitting == text.size()) return String::From(text);
  return JoinAtCut(text.substr(0, std::max(fitting, RoomForEllipsis) - RoomForEllipsis));
}

StringView ExtractTextLines(StringView text, size_t first, size_t last) {
  if (last < first) return {};
  text = SkipLines(text, first);
  const StringView after = SkipLines(SkipLines(text, last - first), 1);
  return text.substr(0, text.size() - after.size());
}

}  // namespace tavrel
