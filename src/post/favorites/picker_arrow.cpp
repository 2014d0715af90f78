#include "post/favorites/picker_arrow.h"

namespace tavrel {

void PickerArrow::Place(int left, int width, int bottom) {
  normal_.SetImage(GetCachedImage(images_.Normal));
  highlighted_.SetImage(GetCachedImage(images_.Highlighted));
  const Size size = normal_.Bounds().Extent();
  normal_.Position = highlighted_.Position = {left + (width - size.Width) / 2, bottom - size.Height};
}

void PickerArrow::Draw() { (hovered_ ? highlighted_ : normal_).Show(); }

void PickerArrow::Follow(Point pointer) {
  hovered_ = normal_.Bounds().Contains(pointer);
  highlighted_.Mix.UseLayerAlpha = false;
}

void PickerArrow::Flash() {
  highlighted_.Mix.UseLayerAlpha = true;
  ticksLeft_ = fadeTicks_;
  SetAlpha();
}

bool PickerArrow::Fade() {
  if (ticksLeft_ == 0) return false;
  SetAlpha();
  --ticksLeft_;
  return true;
}

// Each tick that is left takes a tenth away.
void PickerArrow::SetAlpha() { highlighted_.Mix.Alpha = static_cast<uint8_t>((10 - ticksLeft_) * UINT8_MAX / 10); }

}  // namespace tavrel
