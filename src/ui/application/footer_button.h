#pragma once

#include "ui/ui_object.h"

namespace tavrel {

// The language selector or the clock: a button below the page that opens a window of its own.
class FooterButton : public UiObject {
 public:
  virtual void SetFocus(bool focused) = 0;
  virtual void Open() = 0;
  // While its window is open, it gets all input.
  virtual bool IsOpen() const = 0;
};

}  // namespace tavrel
