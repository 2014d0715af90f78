#include "core/post_state.h"
#include "display/images/gif_animation.h"
#include "post/menu/boot_now.h"
#include "uefi/simple_text_output.h"
#include "ui/graphics_session.h"
#include "ui/popups/boot_device_popup.h"

namespace tavrel {
namespace {

Status RunPopup() {
  const GraphicsSession screen;
  TRY(screen.Started());
  List<String> names;
  for (const BootNowListEntry& entry : gBootNowList) TRY(names.Append(TRY(String::From(entry.Name))));
  const auto popup = TRY(Make<BootDevicePopup>(std::move(names), BootNowHighlight()));
  TRY(RunModal(*popup));

  switch (popup->Answer()) {
    case BootDeviceAnswer::Entry: gBootNowChoice = gBootNowList[popup->Selected()].Index; break;
    case BootDeviceAnswer::EnterSetup: gEnterSetup = true; break;
    case BootDeviceAnswer::Reboot: gRT->ResetSystem(uefi::ResetType::Cold, Status::Success, 0, nullptr); break;
    case BootDeviceAnswer::BootDefault: break;
  }
  return Status::Success;
}

}  // namespace

void RunGraphicalBootNowPopup() {
  StopLogoAnimations();
  if (IsError(RunPopup())) return ShowBbsMenuPopup();
  if (gST->ConOut != nullptr) gST->ConOut->ClearScreen(gST->ConOut);
}

}  // namespace tavrel
