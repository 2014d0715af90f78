#include "base/firmware_volume.h"
#include "core/hooks/hooks.h"
#include "core/post_state.h"
#include "display/graphics/boot_logo_table.h"
#include "display/graphics/console_graphics.h"
#include "display/graphics/draw_image.h"
#include "display/pointer.h"
#include "display/text_screen/console_mode.h"
#include "display/text_screen/post_messages.h"
#include "protocols/console_control.h"
#include "uefi/hii_package.h"

namespace tavrel {
namespace {

// The console centres its cells on the screen.
Point TextOrigin() {
  const Size screen = ScreenSize();
  return {(screen.Width - static_cast<int>(TextColumns() * uefi::GlyphWidth)) / 2,
          (screen.Height - static_cast<int>(TextRows() * uefi::GlyphHeight)) / 2};
}

// Returns the number of text rows that it covers.
Result<size_t> DrawLogo() {
  if (gConsoleGop == nullptr) return Status::Unsupported;
  const Buffer file = TRY(ReadFvRawSection(PostScreenLogoFileGuid));
  PointerHide();
  const DrawnImage logo = TRY(DrawImageAt(file, Placement::TopLeft, TextOrigin(), ModeChange::Forbidden));
  InvalidateBootLogoTable();
  return (logo.Extent.Height + uefi::GlyphHeight - 1) / uefi::GlyphHeight;
}

}  // namespace

void RedrawPostScreen() {
  if (gST->ConOut == nullptr) return;
  gPostStatus = PostStatus::TextScreen;
  if (gConsoleControl != nullptr) gConsoleControl->SetMode(gConsoleControl, ScreenMode::Text);
  if (const auto mode = QueryConsoleGrid(); !mode) {
    SetTextGrid(BasicTextGrid);
  } else if (mode->Columns > TextColumns() && mode->Rows > TextRows()) {
    ResetTextConsole();
  }
  ClearTextConsole(LightGrayOnBlack);
  SetPostMessageArea(DrawLogo().ValueOr(0));
  CallHook(PostScreenRedrawnHook);
  PointerRefresh();
}

}  // namespace tavrel
