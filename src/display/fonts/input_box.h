#pragma once

#include "base/string.h"
#include "display/fonts/font_size.h"
#include "display/pixels.h"

namespace tavrel {

struct InputBox {
  Rect Area;
  StringView Text;
  FontSize Font;
  bool Editing = false;
  bool Plain = true;            // Otherwise the text looks selected.
  std::optional<size_t> Caret;  // The character that it stands before.
  // The theme's picture, at its own size, in place of a light box. The text may then have a text-mode colour.
  bool ThemeImage = false;
  uint8_t ColorIndex = 0;
};

// A text field, as a one-shot layer.
Status RenderInputBox(const InputBox& box);

}  // namespace tavrel
