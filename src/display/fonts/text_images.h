// Text as pixels. draw_text.h puts it on the screen.
#pragma once

#include "base/flags.h"
#include "display/drawing/canvas.h"
#include "display/drawing/image_record.h"
#include "display/fonts/measure.h"

namespace tavrel {

// One line, in an image that is just large enough. Draw it with BlendRectToBuffer.
Result<ImageRecord> RenderStringImage(StringView text, FontSize font, Pixel color);
// The same, already mixed with the background that it will be copied onto, unless that is transparent.
Result<ImageRecord> RenderTintedString(StringView text, FontSize font, Pixel background, Pixel color);

// Without flags, text is one line at the left of its box, halfway down.
enum class TextFlag : uint32_t {
  Center = 0x2,
  Right = 0x4,
  Top = 0x8,
  Bottom = 0x10,
  Wrap = 0x40,
  Ellipsis = 0x100,       // For DrawTextEllipsis and DrawFormattedText.
  Blend = 0x200,          // Mixes with what the canvas holds, where it would replace it.
  Indent = 0x400,         // By two pixels.
  BoxedSegments = 0x800,  // A segment that has an x of its own is centred in a box.
  Background = 0x1000,    // This and the following fill the box with the background colour.
  RoundedBackground = 0x2000,
  RoundedTopBackground = 0x4000,
  RoundedBottomBackground = 0x8000,
};

inline constexpr int TextIndent = 2;

struct TextStyle {
  FontSize Font;
  Flags<TextFlag> Layout;
  Pixel Color = White;
  Pixel Background = TransparentKeyColor;
  int Radius = 0;  // Of a rounded background.
};

// Text that is rendered and has found its place in a box. Lines that would pass the box's bottom are left out.
class TextBlock {
 public:
  enum class Growth : bool { Fixed, Allowed };

  // If allowed to, a box grows to hold a single line, or from a height of 0 to hold wrapped ones.
  static Result<TextBlock> Arrange(StringView text, Size box, const TextStyle& style, Growth growth);
  static Result<TextBlock> Arrange(TextLines lines, Size box, const TextStyle& style, Growth growth);

  Size Extent() const { return box_; }
  // The part of the box that Draw touches.
  Rect DrawnArea() const;
  // The canvas stands for the box.
  void Draw(Canvas canvas) const;

 private:
  struct Line {
    ImageRecord Image;
    Point Position;
  };

  Status Place(TextLines lines, bool widen);
  bool HasBackground() const;

  TextStyle style_;
  Size box_;
  List<Line> lines_;
};

// Into the whole canvas.
Status RenderTextBox(Canvas canvas, StringView text, const TextStyle& style);
// Into a new image, which may grow beyond `box`. Without a background it is to be mixed by its alpha.
Result<Bitmap> RenderTextBox(Size box, StringView text, const TextStyle& style);

}  // namespace tavrel
