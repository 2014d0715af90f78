#pragma once

#include "display/fonts/font_size.h"
#include "display/pixels.h"

namespace tavrel {

struct InputBoxTheme {
  Guid Image{};
  int TextInset = 0;
  int FrameWidth = 0;   // Around selected text.
  int CornerInset = 0;  // How far the image's field lies below its middle.
};

struct HelpAreaTheme {
  Guid Image{};
  Point Position;
  Rect Heading;
  Point QrCode;
  Rect QrLabel;
};

// What the display engine itself needs to know of the look of one class of screen. Images are volume files.
struct DisplayTheme {
  FontSize BaseFont;
  int RowHeight = 0;      // Of a list.
  int ColumnDivisor = 0;  // A column of a `p` directive is the font's width divided by this.
  Guid Background{};
  Guid Footer{};
  Guid Highlight{};
  std::array<Pixel, 4> ShadedBar{};  // Its rows from the top, with alpha.
  HelpAreaTheme HelpArea;
  InputBoxTheme InputBox;
};

}  // namespace tavrel
