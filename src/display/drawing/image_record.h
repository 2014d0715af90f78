#pragma once

#include "display/pixels.h"

namespace tavrel {

// Rendered text: every pixel has the text's colour, and the glyphs' coverage as its alpha.
struct ImageRecord : Bitmap {
  Pixel Color = 0;
  int Ascent = 0;  // Rows above the baseline.
};

}  // namespace tavrel
