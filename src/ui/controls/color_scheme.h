#pragma once

#include "display/text_screen/text_screen.h"

namespace tavrel {

// The colours of controls on a screen of text cells. Graphical ones take theirs from the theme.
struct ControlColors {
  struct Pair {
    TextAttribute Background;
    TextAttribute Foreground;
  };

  std::array<Pair, 4> Pairs;
  std::array<TextAttribute, 7> Others;
};

inline void GetColorScheme(ControlColors& colors) {
  colors = {.Pairs = {{{0x70, 0x08}, {0x70, 0x01}, {0x70, 0x0F}, {0x70, 0x01}}},
            .Others = {0x70, 0x0F, 0x01, 0x10, 0x0F, 0x0F, 0x10}};
}

}  // namespace tavrel
