#include "display/fonts/input_box.h"

#include "display/drawing/boxes.h"
#include "display/drawing/shapes.h"
#include "display/fonts/draw_text.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

constexpr Pixel LightBoxColor = 0xE6E6E6;
constexpr Pixel EditingOutlineColor = 0x008E99;
constexpr Pixel DarkCaretColor = 0x070603;
constexpr Pixel PlainTextColor = 0xC8C8C8;

// `offset` is the text's left edge, and how far its line lies below the middle of the field.
Point TextPosition(Canvas field, const InputBox& box, const ImageRecord& text, Point offset) {
  const int baseline = (field.Height() - box.Font.LineHeight()) / 2 + box.Font.Height;
  return offset + Point{0, baseline - text.Ascent};
}

void DrawCaret(Canvas field, const InputBox& box, Point offset, Pixel color) {
  if (!box.Caret) return;
  const int length = box.Font.Height - 2;
  const Point top{GetStringPixelWidth(box.Text.substr(0, *box.Caret), box.Font), (field.Height() - length) / 2};
  DrawVLine(field, offset + top, length, color);
}

Status ShowLightBox(const InputBox& box, const InputBoxTheme& theme) {
  BoxLook look{{BoxStyle::Square, BoxStyle::Filled}, Black, EditingOutlineColor, LightBoxColor};
  look.Style.Set(BoxStyle::InnerOutline, box.Editing);
  Bitmap field = TRY(RenderOutlinedBox(box.Area.Extent(), look));

  const ImageRecord text =
      TRY(box.Plain ? RenderTintedString(box.Text, box.Font, LightBoxColor, Black)
                    : RenderTintedString(box.Text, box.Font, HighlightBackgroundColor, HighlightTextColor));
  const Point offset{theme.TextInset, 0};
  CopyRectToBuffer(field, TextPosition(field, box, text, offset), text);
  DrawCaret(field, box, offset, DarkCaretColor);
  return ShowOnce(box.Area.Origin(), std::move(field));
}

Pixel ThemedTextColor(const InputBox& box) {
  if (box.Plain && (box.Editing || box.ColorIndex == 0)) return PlainTextColor;
  return box.ColorIndex == 0 ? HighlightTextColor : AttributeColorTable[box.ColorIndex % AttributeColorTable.size()];
}

Status ShowThemedBox(const InputBox& box, const InputBoxTheme& theme) {
  const CachedImage& image = GetCachedImage(theme.Image);
  Bitmap field = TRY(CopyOf(image));
  const ImageRecord text = TRY(RenderStringImage(box.Text, box.Font, ThemedTextColor(box)));

  const bool centered = box.Plain && !box.Editing && !box.Text.empty();
  const Point offset{centered ? (field.Width - text.Width) / 2 : theme.TextInset, theme.CornerInset};
  const Point position = TextPosition(field, box, text, offset);
  if (!box.Plain && !box.Text.empty()) {
    FillRect(field, Rect::At(position, text.Extent()).Inset(-theme.FrameWidth), HighlightBackgroundColor);
  }
  BlendRectToBuffer(field, position, text);
  DrawCaret(field, box, offset, box.Plain ? HighlightTextColor : White);
  return ShowOnce(box.Area.Origin(), std::move(field), image.HasAlpha ? MixByAlpha : MixKeyed);
}

}  // namespace

Status RenderInputBox(const InputBox& box) {
  if (!gScreen) return Status::NotStarted;
  return box.ThemeImage ? ShowThemedBox(box, gScreen->Theme.InputBox) : ShowLightBox(box, gScreen->Theme.InputBox);
}

}  // namespace tavrel
