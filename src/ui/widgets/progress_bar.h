#pragma once

#include "display/layers/layer.h"
#include "ui/ui_object.h"

namespace tavrel {

// A bar with its percentage in the middle; a total of 0 is an untold one, and shows none. It renders itself again only
// after a change.
class ProgressBar : public UiObject {
 public:
  void SetBounds(const Rect& bounds);
  // `current` is capped at `total`.
  void SetProgress(uint32_t total, uint32_t current);

  Status Draw() override;

 private:
  int Share(int whole) const;
  Status Render();

  Rect bounds_;
  Layer layer_;
  uint32_t total_ = 0;
  uint32_t current_ = 0;
  bool rendered_ = false;
};

}  // namespace tavrel
