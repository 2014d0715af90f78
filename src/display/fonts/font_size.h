#pragma once

namespace tavrel {

// The size of the font's em square, in pixels.
struct FontSize {
  int Width = 0;
  int Height = 0;

  constexpr int LineHeight() const { return Height + 6; }
  bool operator==(const FontSize&) const = default;
};

}  // namespace tavrel
