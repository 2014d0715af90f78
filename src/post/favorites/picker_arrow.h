#pragma once

#include "display/layers/layer.h"
#include "display/theme/theme.h"

namespace tavrel {

// A scroll arrow of the boot picker. It lights up under the pointer; a click dims it, and it then fades back in.
class PickerArrow {
 public:
  PickerArrow(const ButtonImages& images, int fadeTicks) : images_{images}, fadeTicks_{fadeTicks} {}

  // In the middle of that column.
  void Place(int left, int width, int bottom);
  void Draw();

  void Follow(Point pointer);
  bool IsHovered() const { return hovered_; }

  void Flash();
  // Takes one step, and answers whether there was one to take.
  bool Fade();

 private:
  void SetAlpha();

  ButtonImages images_;
  int fadeTicks_;
  int ticksLeft_ = 0;
  bool hovered_ = false;
  Layer normal_;
  Layer highlighted_;
};

}  // namespace tavrel
