// What never changes on the fan page: the side panel, the graph's box, grid and labels, and the help.
#pragma once

#include "ui/popups/popup_frame.h"

namespace tavrel {

class FanScenery {
 public:
  // Over the frame's body, which must have been drawn.
  Status Paint(const PopupFrame& frame);
  bool IsPainted() const { return !layer_.IsEmpty(); }
  void Draw() { layer_.Raise(); }

  // The pixels in an area of the screen, for what stands on them.
  PixelView Under(const Rect& area) const { return layer_.Pixels().Part(area.MovedBy(Point{} - layer_.Position)); }

 private:
  Layer layer_;
};

}  // namespace tavrel
