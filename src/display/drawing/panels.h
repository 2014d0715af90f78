// Button faces with translucent rings. They fill the whole canvas, over the background that it already holds.
#pragma once

#include "base/flags.h"
#include "display/drawing/canvas.h"

namespace tavrel {

enum class PanelStyle : uint32_t {
  CutCorners = 0x2,  // For the close button.
  Filled = 0x4,      // For the glow panel.
  Shadow = 0x8,
  Glow = 0x10,  // The close button then has no shadow.
};

struct CloseButtonLook {
  Flags<PanelStyle> Style;
  Pixel Cross, Outline, Shadow, Glow;
  int Radius = 0;
};

Status DrawCloseButtonImage(Canvas canvas, const CloseButtonLook& look);

struct GlowPanelLook {
  Flags<PanelStyle> Style;
  // One alpha for each ring, from the outline on. Bevel and shadow come with PanelStyle::Shadow.
  std::span<const uint8_t> BevelAlphas, ShadowAlphas, GlowAlphas;
  Pixel Outline, FirstRing, Fill, Ring, Glow;
};

// Status::OutOfResources also when the canvas is too small for the panel.
Status DrawGlowPanel(Canvas canvas, const GlowPanelLook& look);

}  // namespace tavrel
