#include "display/graphics/progress_bar.h"

#include "core/post_state.h"
#include "display/graphics/console_graphics.h"

namespace tavrel {

void DrawProgressBar() {
  constexpr int FrameWidth = 2;
  PostProgressBar& bar = gPostProgressBar;
  const auto [x, y, width, height] = bar.Area;
  if (bar.Filled <= width) bar.Filled += bar.Step;
  if (!bar.Visible || bar.Filled > width || !gQuietBoot) return;

  FillScreenRect(bar.Area, bar.Background);
  FillScreenRect({x, y, bar.Filled, height}, bar.Fill);
  FillScreenRect({x, y, width, FrameWidth}, bar.Frame);
  FillScreenRect({x, y + height - FrameWidth, width, FrameWidth}, bar.Frame);
  FillScreenRect({x, y, FrameWidth, height}, bar.Frame);
  FillScreenRect({x + width - FrameWidth, y, FrameWidth, height}, bar.Frame);
}

}  // namespace tavrel
