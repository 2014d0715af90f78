// The bar that other drivers advance below the logo.
#pragma once

#include "display/pixels.h"

namespace tavrel {

struct PostProgressBar {
  // As wide as a whole number of steps.
  Rect Area;
  Pixel Background = 0x000000;
  Pixel Frame = 0xC0C0C0;
  Pixel Fill = 0xC0C0C0;
  int Step = 0;
  int Filled = 0;
  // Set once the logo is up, and once the bar has been given its place.
  bool Visible = false;
  bool Ready = false;
};

inline PostProgressBar gPostProgressBar;

// Advances the bar by one step. It is drawn in quiet boot only, and no more once it has run over.
void DrawProgressBar();

}  // namespace tavrel
