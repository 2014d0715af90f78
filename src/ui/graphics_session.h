#pragma once

#include "base/scope.h"
#include "display/layers/graphics_ui.h"

namespace tavrel {

// A session does this itself. It is needed again after something has stopped the pointer driver.
void StartPointerOnScreen();

// The graphical screen and the pointer on it, for as long as this lives. Declare it before the objects that draw.
// One inside another shares the screen, which is repainted when it begins and when it ends.
class [[nodiscard]] GraphicsSession : Pinned {
 public:
  explicit GraphicsSession(ScreenGround ground = ScreenGround::Theme);
  ~GraphicsSession();

  Status Started() const { return status_; }

 private:
  Status status_;
};

// The screen for a box: the one that is running, or during POST one that begins with what the display shows.
class [[nodiscard]] BorrowedScreen : Pinned {
 public:
  BorrowedScreen();
  ~BorrowedScreen();

  Status Started() const;

 private:
  bool overPost_;
};

}  // namespace tavrel
