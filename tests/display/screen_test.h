#pragma once

#include "display/fonts/font_pack.h"
#include "display/layers/graphics_ui.h"
#include "sim/display.h"
#include "sim/firmware_volume.h"
#include "sim/products.h"
#include "tests/support/services_test.h"

namespace tavrel {

inline void AddFontPack() { sim::AddVolumeFile(FontPackGuid, sim::ReadHostFile(FIRMWARE_DIR "/generated/fonts.bin")); }

// The fixture for drawing on a graphical screen. It shuts down the one that the test starts.
class ScreenTest : public ServicesTest {
 protected:
  ~ScreenTest() override { ShutdownGraphicsUi(); }

  static PixelView Display() { return {sim::Screen().Pixels.data(), sim::Screen().Extent, sim::Screen().Extent.Width}; }
  static Pixel At(int x, int y) { return sim::Screen().At(x, y); }

  // Redraws, and returns the smallest rectangle around what was sent to the display.
  static Rect Redraw() {
    sim::TakeBltLog();
    RedrawScreen();
    Rect sent;
    for (const sim::BltCall& call : sim::TakeBltLog()) sent = sent.Union(call.Area);
    return sent;
  }
};

}  // namespace tavrel
