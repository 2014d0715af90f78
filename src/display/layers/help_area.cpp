/*
 * Builds the help panel out of standing layers and one-shots. CreateDialogLayer shows a snapshot
 * of what lies under the panel, then the panel's image over it, and finally has the heading and
 * the QR code drawn. The code lasts for one redraw only, so it is queued anew on each call.
 */
#include "display/layers/help_area.h"

#include "core/hii/strings.h"
#include "display/fonts/draw_text.h"
#include "display/layers/screen.h"
#include "resources/string_ids.h"

namespace tavrel {

Status CreateDialogLayer() {
  if (!gScreen) return Status::NotStarted;
  Layer& dialog = gScreen->DialogLayer;
  if (!dialog.IsOnScreen()) {
    dialog.SetImage(GetCachedImage(gScreen->Theme.HelpArea.Image));
    dialog.Position = gScreen->Theme.HelpArea.Position;
    // Bounds() needs the image and the position, so both are set first.
    TRY(gScreen->DialogSnapshotLayer.SnapshotAt(dialog.Bounds()));
  }
  // Show puts a new layer on top, so the snapshot has to go first: it then lies under the panel
  // and takes the background without it.
  gScreen->DialogSnapshotLayer.Show();
  dialog.Show();
  TRY(DrawDescriptionText());
  return DrawQrCodeHelp();
}

Status DrawDescriptionText() {
  if (!gScreen) return Status::NotStarted;
  return DrawTextAt(gScreen->Theme.HelpArea.Heading, ProgramString(Str::Description), {gScreen->BaseFont()});
}

Status DrawQrCodeHelp() {
  if (!gScreen) return Status::NotStarted;
  const HelpAreaTheme& theme = gScreen->Theme.HelpArea;
  const CachedImage& code = GetCachedImage(QrCodeImageGuid);
  if (code.Extent() == Size{}) return Status::Success;  // The code is the board's to supply.
  TRY(ShowOnce(theme.QrCode, code));
  return DrawTextAt(theme.QrLabel, ProgramString(Str::GetDetailsViaQrCode),
                    {gScreen->BaseFont(), {TextFlag::Wrap, TextFlag::Top}});
}

}  // namespace tavrel
