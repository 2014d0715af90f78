#include "display/fonts/text_images.h"

#include "base/scope.h"
#include "display/drawing/boxes.h"
#include "display/drawing/mixing.h"
#include "display/fonts/glyphs.h"

namespace tavrel {
namespace {

// From the pen's first position on the baseline. It ends where the last glyph's pixels do.
Rect InkBounds(StringView text, FontSize font) {
  int pen = 0, right = 0, top = 0, bottom = 0;
  for (const char16_t character : text) {
    const Glyph& glyph = GetGlyph(character, font);
    right = pen + glyph.Box.Right();
    top = std::min(top, glyph.Box.Y);
    bottom = std::max(bottom, glyph.Box.Bottom());
    pen += glyph.Advance;
  }
  return {0, top, right, bottom - top};
}

// `place` stands for the glyph's box.
void CopyGlyph(Canvas place, const Glyph& glyph, Pixel color) {
  const Rect clip = place.Clip();
  for (int y = clip.Y; y < clip.Bottom(); ++y) {
    const uint8_t* coverage = &glyph.Coverage[y * glyph.Box.Width + clip.X];
    for (Pixel& pixel : place.Row(y)) pixel = WithAlpha(color, *coverage++);
  }
}

Flags<BoxStyle> BackgroundOutline(Flags<TextFlag> layout) {
  if (layout.Has(TextFlag::Background)) return BoxStyle::Solid;
  if (layout.Has(TextFlag::RoundedBackground)) return BoxStyle::Rounded;
  if (layout.Has(TextFlag::RoundedTopBackground)) return BoxStyle::RoundedTop;
  if (layout.Has(TextFlag::RoundedBottomBackground)) return BoxStyle::RoundedBottom;
  return {};
}

// Where the lines begin, given the height that they leave free. Too many lines begin at the top.
int TopOfLines(Flags<TextFlag> layout, int freeHeight) {
  if (layout.Has(TextFlag::Top) || freeHeight < 0) return 0;
  return layout.Has(TextFlag::Bottom) ? freeHeight : freeHeight / 2;
}

int IndentOf(Flags<TextFlag> layout) { return layout.Has(TextFlag::Indent) ? TextIndent : 0; }

int LeftOfLine(Flags<TextFlag> layout, int freeWidth) {
  if (layout.Has(TextFlag::Center)) return freeWidth / 2;
  return layout.Has(TextFlag::Right) ? freeWidth : IndentOf(layout);
}

}  // namespace

Result<ImageRecord> RenderStringImage(StringView text, FontSize font, Pixel color) {
  // A timer that drew text meanwhile could push a glyph out of the cache.
  const TplScope guard{Tpl::Notify};
  const Rect ink = InkBounds(text, font);
  ImageRecord image{TRY(AllocFilledBitmap(ink.Extent(), WithAlpha(color, 0))), color, -ink.Y};
  Point pen{0, image.Ascent};
  for (const char16_t character : text) {
    const Glyph& glyph = GetGlyph(character, font);
    CopyGlyph(Canvas{image}.Part(glyph.Box.MovedBy(pen)), glyph, color);
    pen.X += glyph.Advance;
  }
  return image;
}

Result<ImageRecord> RenderTintedString(StringView text, FontSize font, Pixel background, Pixel color) {
  ImageRecord image = TRY(RenderStringImage(text, font, color));
  if (IsTransparentKey(background)) return image;
  for (Pixel& pixel : image.Pixels) SetColor(pixel, AlphaBlendPixel(color, background, AlphaOf(pixel)));
  image.Color = background;
  return image;
}

Result<TextBlock> TextBlock::Arrange(StringView text, Size box, const TextStyle& style, Growth growth) {
  if (style.Layout.Has(TextFlag::Wrap) && box.Width > 0) {
    return Arrange(TRY(WrapTextToPixelWidth(text, style.Font, box.Width)), box, style, growth);
  }
  TextBlock block;
  block.style_ = style;
  block.box_ = box;
  if (growth == Growth::Allowed) block.box_.Height = std::max(box.Height, style.Font.LineHeight());
  TRY(block.Place({&text, 1}, growth == Growth::Allowed));
  return block;
}

Result<TextBlock> TextBlock::Arrange(TextLines lines, Size box, const TextStyle& style, Growth growth) {
  TextBlock block;
  block.style_ = style;
  block.box_ = box;
  if (growth == Growth::Allowed && box.Height == 0) block.box_.Height = std::ssize(lines) * style.Font.LineHeight();
  TRY(block.Place(lines, false));
  return block;
}

Status TextBlock::Place(TextLines lines, bool widen) {
  const int lineHeight = style_.Font.LineHeight();
  int top = TopOfLines(style_.Layout, box_.Height - std::ssize(lines) * lineHeight);
  for (const StringView line : lines) {
    if (top + lineHeight > box_.Height) break;
    ImageRecord image = TRY(RenderStringImage(line, style_.Font, style_.Color));
    if (widen) box_.Width = std::max(box_.Width, IndentOf(style_.Layout) + image.Width);
    const Point position{LeftOfLine(style_.Layout, box_.Width - image.Width), top + style_.Font.Height - image.Ascent};
    TRY(lines_.Append({std::move(image), position}));
    top += lineHeight;
  }
  return Status::Success;
}

bool TextBlock::HasBackground() const {
  return !IsTransparentKey(style_.Background) && BackgroundOutline(style_.Layout) != Flags<BoxStyle>{};
}

Rect TextBlock::DrawnArea() const {
  const Rect box = Rect::At({}, box_);
  if (HasBackground()) return box;
  Rect ink;
  for (const Line& line : lines_) ink = ink.Union(Rect::At(line.Position, line.Image.Extent()));
  return ink.Intersection(box);
}

void TextBlock::Draw(Canvas canvas) const {
  if (HasBackground()) {
    RenderOutlinedBox(canvas, {.Style = BackgroundOutline(style_.Layout) | BoxStyle::Filled,
                               .Outline = style_.Background,
                               .Fill = style_.Background,
                               .Radius = style_.Radius});
  }
  const bool blend = HasBackground() || style_.Layout.Has(TextFlag::Blend);
  for (const Line& line : lines_) BlendRectToBuffer(canvas, line.Position, line.Image, blend);
}

Status RenderTextBox(Canvas canvas, StringView text, const TextStyle& style) {
  TRY(TextBlock::Arrange(text, canvas.Extent(), style, TextBlock::Growth::Fixed)).Draw(canvas);
  return Status::Success;
}

Result<Bitmap> RenderTextBox(Size box, StringView text, const TextStyle& style) {
  TextStyle copied = style;
  copied.Layout.Clear(TextFlag::Blend);
  const TextBlock block = TRY(TextBlock::Arrange(text, box, copied, TextBlock::Growth::Allowed));
  Bitmap image = TRY(AllocTransparentBuffer(block.Extent()));
  block.Draw(image);
  return image;
}

}  // namespace tavrel
