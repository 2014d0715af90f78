// The display engine at 1920x1080, over one memcpy of a whole frame. A redraw includes the simulator's Blt.
#include <cstring>

#include "bench/ratio.h"
#include "display/drawing/blur.h"
#include "tests/display/drawing/pictures.h"
#include "tests/display/scene.h"
#include "tests/display/screen_test.h"

using namespace tavrel;

int main() {
  constexpr Size FullHd{1920, 1080};
  sim::StartServices();
  sim::SetDisplayModes({FullHd});
  AddFontPack();
  LocateConsoleGop();

  std::mt19937 random;
  const Bitmap frame = Noise(FullHd, random);
  Bitmap copy = Must(CopyOf(frame));
  const auto measure = [&](const char* name, auto work) {
    PrintRatio(name, work,
               [&] { std::memcpy(copy.Pixels.data(), frame.Pixels.data(), BytesOfAll(frame.Pixels).size()); });
    sim::TakeBltLog();
  };

  Scene scene;
  Must(scene.Start());
  Must(scene.DrawPage(0));
  int turn = 0;
  measure("redraw_page", [&] { Must(scene.DrawPage(++turn % 2)); });

  Layer panel;
  panel.SetPixels(Noise({560, 700}, random));
  panel.Position = {1332, 293};
  panel.Mix = MixByAlpha;
  measure("redraw_unchanged", [&] {
    gScreen->BackgroundLayer.Show();
    gScreen->FrameLayer.Show();
    panel.Show();
    RedrawScreen();
  });

  measure("redraw_one_row", [&] {
    Must(DrawTextWithState(Scene::RowArea(0), Scene::Phrases[++turn % 2 * 4], gScreen->BaseFont(),
                           TextState::Highlighted));
    RedrawScreen();
  });

  // They take turns, so that the whole picture changes each time. Nothing is sent to the display.
  std::array<Layer, 2> veils;
  for (Layer& veil : veils) {
    veil.SetPixels(Noise(FullHd, random));
    veil.Mix = MixByAlpha;
  }
  measure("compose_full_alpha", [&] {
    veils[++turn % 2].Show();
    gScreen->Picture.Compose(gScreen->Layers);
    gScreen->Layers.FinishRedraw();
  });

  Bitmap blurred = Must(CopyOf(frame));
  measure("blur_full", [&] { Must(BlurImage(blurred, StrongBlur)); });
}
