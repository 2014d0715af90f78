/*
 * Keeps what popups cover and blurs the screen behind the first of them. BlurScreenBehindDialog
 * saves, blurs and counts, and Restore shows the saved layer once more and redraws. The shared
 * gOpenPopupCount tells whether another popup is already open, in which case just the window is
 * saved.
 */
#include "display/layers/backdrop.h"

#include "display/drawing/blur.h"
#include "display/layers/help_area.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

void PaintEmptyHelpArea(Canvas picture, const ScreenContext& screen) {
  const Layer& snapshot = screen.DialogSnapshotLayer;
  const Layer& dialog = screen.DialogLayer;
  if (!snapshot.AwaitsSnapshot()) CopyRectToBuffer(picture, snapshot.Position, snapshot.Pixels());
  BlendRectToBuffer(picture, dialog.Position, dialog.Pixels(), dialog.Mix.PerPixelAlpha);
}

Status BlurScreen(ScreenContext& screen, bool sharpHelp) {
  Bitmap picture = TRY(CopyOf(screen.Shown()));
  // Comes before the blur, so that the help text leaves no smear under the sharp one drawn
  // afterwards.
  if (sharpHelp) PaintEmptyHelpArea(picture, screen);
  TRY(BlurImage(picture, StrongBlur));
  screen.BackLayer.SetPixels(std::move(picture));
  screen.BackLayer.Show();
  if (sharpHelp) {
    DrawQrCodeHelp();
    DrawDescriptionText();
  }
  RedrawScreen();
  // Composition never clears its picture, so the blur stays without them.
  screen.BackLayer.SetPixels({});
  return Status::Success;
}

}  // namespace

Result<Owned<Layer>> CaptureScreenToLayer(const Rect& area) {
  if (!gScreen) return Status::NotStarted;
  Owned<Layer> layer = TRY(Make<Layer>());
  layer->SetPixels(TRY(CopyRectFromBuffer(gScreen->Shown(), area)));
  layer->Position = area.Origin();
  layer->Mix = MixOpaque;
  return layer;
}

Status Backdrop::Save(const Rect& window) {
  if (!IsSaved()) saved_ = TRY(CaptureScreenToLayer(window));
  return Status::Success;
}

void Backdrop::CountAsPopup() {
  if (!std::exchange(counted_, true)) ++gOpenPopupCount;
}

Status Backdrop::BlurScreenBehindDialog(const Rect& window, bool sharpHelp) {
  if (!gScreen) return Status::NotStarted;
  // When memory is short, the popup opens over the sharp screen.
  if (!IsSaved() && gOpenPopupCount == 0 && !IsError(Save(gScreen->Bounds())))
    BlurScreen(*gScreen, sharpHelp && gScreen->DialogLayer.IsOnScreen());
  // Comes after the test above, or the popup would take itself for one already open.
  CountAsPopup();
  // Does nothing when the whole screen has been saved.
  return Save(window);
}

void Backdrop::Restore() {
  // Comes first, so that a popup that saved nothing, or discarded it, is still taken off the
  // count.
  if (std::exchange(counted_, false)) --gOpenPopupCount;
  if (!IsSaved()) return;
  ShowOnce(std::move(saved_));
  RedrawScreen();
}

}  // namespace tavrel
