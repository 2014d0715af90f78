#include "display/fonts/draw_text.h"

#include "base/escapes.h"
#include "display/fonts/segments.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

constexpr Pixel SegmentBoxColor = 0x3C3C3C;

// `text` is a text or its lines.
Status ShowBlock(const Rect& area, auto text, TextStyle style) {
  if (text.empty()) return Status::Success;
  const bool transparent = IsTransparentKey(style.Background);
  // A layer of its own has nothing to show through it: a colour without a shape fills the box, and round corners
  // leave out what lies outside them.
  const bool rounded = style.Layout.Has(
      {TextFlag::RoundedBackground, TextFlag::RoundedTopBackground, TextFlag::RoundedBottomBackground});
  if (!rounded) style.Layout.Set(TextFlag::Background);
  style.Layout.Clear(TextFlag::Blend);
  const Size box{area.Width + (style.Layout.Has(TextFlag::Indent) ? TextIndent : 0), area.Height};
  const TextBlock block = TRY(TextBlock::Arrange(text, box, style, TextBlock::Growth::Allowed));

  // Most of a row is empty, and the layer leaves that out.
  const Rect drawn = block.DrawnArea();
  Bitmap pixels = TRY(AllocTransparentBuffer(drawn.Extent()));
  block.Draw(Canvas{pixels}.Part(Rect::At(Point{} - drawn.Origin(), block.Extent())));
  const Mixing& mixing = transparent ? MixByAlpha : rounded ? MixKeyed : MixOpaque;
  return ShowOnce(area.Origin() + drawn.Origin(), std::move(pixels), mixing);
}

bool HasEscapes(StringView text) { return text.contains(EscapeCharacter); }

int ColumnX(uint32_t column, FontSize font) {
  const int64_t x = int64_t{column} * font.Width / std::max(gScreen->Theme.ColumnDivisor, 1);
  return static_cast<int>(std::min<int64_t>(x, gScreen->Extent().Width));
}

Status DrawTextSegments(const Rect& row, StringView line, const TextStyle& lineStyle) {
  int x = row.X;
  for (const TextSegment& segment : TRY(SplitTextByAttributes(line, lineStyle.Color))) {
    TextStyle style = lineStyle;
    style.Color = segment.Color;
    if (segment.Column) x = ColumnX(*segment.Column, style.Font);
    if (segment.Column && style.Layout.Has(TextFlag::BoxedSegments)) {
      if (IsTransparentKey(style.Background)) style.Background = SegmentBoxColor;
      style.Layout.Set(TextFlag::Center);
    }
    const Rect rest{x, row.Y, std::max(row.Right() - x, 0), row.Height};
    if (rest.Width == 0 && style.Layout.Has(TextFlag::Ellipsis)) continue;
    // What follows a cut segment starts where its "..." ends.
    String cut;
    StringView shown = segment.Text;
    if (style.Layout.Has(TextFlag::Ellipsis)) shown = cut = TRY(CutWithEllipsis(segment.Text, style.Font, rest.Width));
    TRY(DrawTextAt(rest, shown, style));
    x += GetStringPixelWidth(shown, style.Font);
  }
  return Status::Success;
}

Status DrawLinesWithEscapes(const Rect& area, TextLines lines, const TextStyle& style) {
  if (!gScreen) return Status::NotStarted;
  const int lineHeight = style.Font.LineHeight();
  Rect row{area.X, area.Y, area.Width, gScreen->Theme.RowHeight};
  for (const StringView line : lines) {
    TRY(DrawTextSegments(row, line, style));
    row.Y += lineHeight;
    if (area.Height > 0 && row.Y + lineHeight > area.Bottom()) break;
  }
  return Status::Success;
}

}  // namespace

Status DrawTextAt(const Rect& area, StringView text, const TextStyle& style) { return ShowBlock(area, text, style); }

Status DrawTextAt(const Rect& area, TextLines lines, const TextStyle& style) { return ShowBlock(area, lines, style); }

Status DrawTextEllipsis(const Rect& area, StringView text, const TextStyle& style) {
  if (!style.Layout.Has(TextFlag::Ellipsis)) return DrawTextAt(area, text, style);
  return DrawTextAt(area, TRY(CutWithEllipsis(text, style.Font, area.Width)), style);
}

Status DrawFormattedText(const Rect& area, StringView text, const TextStyle& style) {
  if (!HasEscapes(text)) return DrawTextEllipsis(area, text, style);
  if (style.Layout.Has(TextFlag::Ellipsis) || area.Width == 0) return DrawLinesWithEscapes(area, {&text, 1}, style);
  return DrawLinesWithEscapes(area, TRY(WrapTextToPixelWidth(text, style.Font, area.Width)), style);
}

Status DrawFormattedText(const Rect& area, TextLines lines, const TextStyle& style) {
  return std::ranges::any_of(lines, HasEscapes) ? DrawLinesWithEscapes(area, lines, style)
                                                : DrawTextAt(area, lines, style);
}

Status DrawTextWithAttribute(Point position, StringView text, FontSize font, uint8_t attribute) {
  const Pixel color = AttributeColorTable[attribute & 0xF];
  const Pixel background = AttributeColorTable[attribute >> 4];
  return DrawFormattedText(Rect::At(position, {}), text,
                           {font, {}, color, background != color ? background : TransparentKeyColor});
}

Status DrawTextWithState(const Rect& area, StringView text, FontSize font, TextState state) {
  TextStyle style{font, {TextFlag::Ellipsis, TextFlag::Indent, TextFlag::BoxedSegments}};
  if (state == TextState::Disabled) style.Color = DisabledTextColor;
  if (state == TextState::Highlighted) {
    style.Color = HighlightTextColor;
    style.Background = HighlightBackgroundColor;
  }
  return DrawFormattedText(area, text, style);
}

}  // namespace tavrel
