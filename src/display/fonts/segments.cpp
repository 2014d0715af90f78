#include "display/fonts/segments.h"

#include "base/escapes.h"
#include "display/drawing/color.h"

namespace tavrel {
namespace {

constexpr char PositionDirective = 'p';
constexpr size_t IntenseColors = 8;

// Takes what stands before the next escape.
StringView TakePlainText(StringView& text) {
  size_t length = 0;
  while (length < text.size() && EscapeLength(text.substr(length)) == 0) ++length;
  const StringView plain = text.substr(0, length);
  text.remove_prefix(length);
  return plain;
}

Pixel ColorOf(const ColorEscape& escape, Pixel defaultColor) {
  if (!escape.Foreground) return defaultColor;
  return AttributeColorTable[static_cast<size_t>(*escape.Foreground) + (escape.Intense == true ? IntenseColors : 0)];
}

}  // namespace

Result<List<TextSegment>> SplitTextByAttributes(StringView line, Pixel defaultColor) {
  List<TextSegment> segments;
  TextSegment next{.Color = defaultColor};
  while (!line.empty()) {
    next.Text = TakePlainText(line);
    if (!std::ranges::all_of(next.Text, IsWidthMarker)) {
      TRY(segments.Append(next));
      next.Column.reset();
    }
    const StringView escape = TakeTextUnit(line);
    if (const auto color = ParseColorEscape(escape)) next.Color = ColorOf(*color, defaultColor);
    const auto directive = ParseEscapeDirective(escape);
    if (directive && directive->Letter == PositionDirective) next.Column = directive->Numbers[0];
  }
  return segments;
}

Result<String> JoinWrappedLines(StringView text) {
  String plain;
  while (!text.empty()) {
    if (const StringView unit = TakeTextUnit(text); IsDrawnUnit(unit)) TRY(plain.Append(unit));
  }
  return plain;
}

Result<String> GetFirstWrappedLine(StringView text) {
  const auto segments = TRY(SplitTextByAttributes(text, White));
  String first = TRY(JoinWrappedLines(segments.empty() ? StringView{} : segments[0].Text));
  first.Truncate(first.View().find_last_not_of(u' ') + 1);
  return first;
}

}  // namespace tavrel
