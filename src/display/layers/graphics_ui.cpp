#include "display/layers/graphics_ui.h"

#include "base/protocol.h"
#include "display/fonts/glyphs.h"
#include "display/graphics/console_graphics.h"
#include "display/pointer.h"
#include "display/text_screen/console_mode.h"
#include "display/text_screen/text_screen.h"

namespace tavrel {
namespace {

int gNestedStarts;

void ChooseBackground(ScreenContext& screen, ScreenGround ground) {
  if (ground == ScreenGround::Theme) return screen.BackgroundLayer.SetImage(GetCachedImage(screen.Theme.Background));
  screen.BackgroundLayer.SetPixels(ReadScreen(Rect::At({}, ScreenSize())).ValueOr({}));
}

void AddBottomLayers(ScreenContext& screen) {
  screen.BackgroundLayer.Mix = MixOpaque;
  screen.BackgroundLayer.Show();
  screen.BackLayer.Mix = MixOpaque;
  screen.Layers.Add(screen.BackLayer);
  // A popup that opens before the first redraw must already find the background under it.
  screen.Picture.Compose(screen.Layers);
}

}  // namespace

Status InitGraphicsUi(const Themed<DisplayTheme>& themes, ScreenGround ground) {
  if (ground == ScreenGround::Theme) {
    gThemedScreenShown = true;
    ResetTextConsole();
    ClearTextScreen(LightGrayOnBlack);
  }
  if (gScreen) {
    ++gNestedStarts;
    ChooseBackground(*gScreen, ground);
  } else {
    TRY(CreateScreenContext());
    gScreenClass = ClassOfScreen(gScreen->Extent());
    gScreen->Theme = *themes;
    gScreen->LanguageFont = themes->BaseFont;
    SignalProtocolEvent(GraphicsUiStartedSignal);
    ChooseBackground(*gScreen, ground);
    AddBottomLayers(*gScreen);
    InitTrueTypeFonts();  // Without them the screen still works, but has no text.
  }
  CreateScreenLayers();
  return Status::Success;
}

void ShutdownGraphicsUi() {
  if (gNestedStarts > 0) {
    --gNestedStarts;
    return CreateScreenLayers();
  }
  // The pointer driver must let go of the screen before that is freed.
  PointerStop();
  DestroyScreenContext();
  FreeTrueTypeFonts();
}

void CreateScreenLayers() {
  if (!gScreen) return;
  gScreen->BackgroundLayer.Show();
  gScreen->Picture.MarkAllChanged();
}

Status CopyBackgroundTo(Layer& layer, const Rect& area) {
  layer.SetPixels(TRY(CopyRectFromBuffer(gScreen->BackgroundLayer.Pixels(), area)));
  layer.Position = area.Origin();
  layer.Mix = MixKeyed;
  return Status::Success;
}

void CreateFooterLayer() {
  if (!gScreen) return;
  Layer& footer = gScreen->FooterLayer;
  if (!footer.IsOnScreen()) {
    footer.SetImage(GetCachedImage(gScreen->Theme.Footer));
    // It is drawn over itself again and again, which would pile up any alpha.
    footer.Mix = MixKeyed;
    footer.Position = {0, gScreen->BackgroundLayer.Bounds().Height - footer.Bounds().Height};
  }
  footer.Show();
}

Status CreateFrameLayer(const Rect& frame) {
  if (!gScreen) return Status::NotStarted;
  if (!gScreen->FrameLayer.IsOnScreen()) TRY(gScreen->FrameLayer.SnapshotAt(frame));
  gScreen->FrameLayer.Show();
  CreateFooterLayer();
  return Status::Success;
}

}  // namespace tavrel
