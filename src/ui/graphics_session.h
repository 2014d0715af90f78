#pragma once

#include "core/base/scope.h"

namespace tavrel {

// The graphical screen and the pointer on it, for as long as this lives. Declare it before the objects that draw.
// One inside another shares the screen, which is repainted when it begins and when it ends.
class [[nodiscard]] GraphicsSession : Pinned {
 public:
  GraphicsSession();
  ~GraphicsSession();

  Status Started() const { return status_; }

 private:
  bool outermost_;
  Status status_;
};

}  // namespace tavrel
