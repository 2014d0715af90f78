// The graphical screens are laid out for two classes of screen, so every size, place and picture comes in two.
#pragma once

#include "display/pixels.h"

namespace tavrel {

enum class ScreenClass : uint8_t {
  Basic,   // 1024 x 768, which also serves every resolution that is not the other's.
  FullHd,  // 1920 x 1080 and 1920 x 1200.
};

constexpr ScreenClass ClassOfScreen(Size screen) {
  return screen.Width == 1920 && (screen.Height == 1080 || screen.Height == 1200) ? ScreenClass::FullHd
                                                                                  : ScreenClass::Basic;
}

// Chosen when the graphical screen starts.
inline ScreenClass gScreenClass = ScreenClass::Basic;

// A value for each class. Like a pointer, it gives the one for the running screen.
template <typename T>
struct Themed {
  T FullHd;
  T Basic;

  constexpr const T& operator[](ScreenClass screen) const { return screen == ScreenClass::FullHd ? FullHd : Basic; }
  const T& operator*() const { return (*this)[gScreenClass]; }
  const T* operator->() const { return &**this; }
};

}  // namespace tavrel
