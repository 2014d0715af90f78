#include "post/boot/launch.h"

#include "base/debug.h"
#include "base/event.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "core/hooks/hooks.h"
#include "core/post_state.h"
#include "display/graphics/boot_logo_table.h"
#include "display/graphics/console_graphics.h"
#include "display/images/gif_animation.h"
#include "display/layers/graphics_ui.h"
#include "display/text_screen/console_mode.h"
#include "display/text_screen/text_screen.h"
#include "post/boot/boot_options.h"
#include "post/boot/load_image.h"
#include "post/road/boot_flow.h"
#include "post/screen/post_screen.h"
#include "post/security/drive_security.h"
#include "protocols/launch_service.h"
#include "protocols/post_signals.h"
#include "uefi/legacy_bios.h"
#include "uefi/loaded_image.h"
#include "uefi/simple_text_output.h"

namespace tavrel {
namespace {

// Exists while a started image has not yet asked for the console.
constinit Event gBootConsoleNotifyEvent;

void BootConsoleNotify(EventHandle, void*) {
  gBootConsoleNotifyEvent.Close();
  InvalidateBootLogoTable();
  ClearGraphicsScreen();
  if (gST->ConOut == nullptr) return;
  gST->ConOut->ClearScreen(gST->ConOut);
  gST->ConOut->EnableCursor(gST->ConOut, true);
}

Status AnnounceBoot() {
  TRY(SignalEventGroup(uefi::ReadyToBootEventGroup));
  ReportStatusCodeEx(uefi::StatusCodeType::Progress, PostCode::ReadyToBoot);
  StopVendorProtocolsBeforeBoot();
  return Status::Success;
}

// Set once a started program has returned: the display then holds whatever that left, in whatever mode.
constinit bool gImageReturned;
// Of the launch under way, or the last one.
constinit bool gImageStarted;

// Whichever road started it, the program finds the display as the POST road leaves it for the first. That road's logo
// or text stays for the first program; after setup, a menu or another program, whose mode and picture the console's
// text would not cover, the console's own text mode is set again and the display cleared.
void HandScreenToImage() {
  if (!gThemedScreenShown && !gImageReturned) return RestoreLogoMode();
  LeaveGraphicsMode();
  ResetTextConsole(FullHdMode::Refused);
  ClearGraphicsScreen();
  ClearTextConsole(WhiteOnBlack);
}

void PrepareUefiBoot() {
  CallHook(BeforeUefiBootHook);
  gBootConsoleNotifyEvent.Close();
  SignalProtocolEvent(BeforeUefiBootNotifyGuid);
  gBootConsoleNotifyEvent = Event::OnProtocol(BootConsoleGuid, BootConsoleNotify).ValueOr({});
  HandScreenToImage();
}

Status HandOver(DevicePathView path) {
  if (IsLegacyPath(path)) {
    CallHook(BeforeLegacyBootHook);
    RemoveBootLogoTable();
  } else {
    PrepareUefiBoot();
  }
  const auto* service = LocateProtocol<LaunchServiceProtocol>();
  return service != nullptr ? service->Launch() : Status::Unsupported;
}

void PassLoadOptions(Handle image, ByteSpan loadOptions) {
  auto* loaded = HandleProtocol<uefi::LoadedImage>(image);
  if (loaded == nullptr) return;
  loaded->LoadOptions = loadOptions.data();
  loaded->LoadOptionsSize = loadOptions.size();
}

Status RunImage(Handle image, ByteSpan loadOptions) {
  if (gST->ConOut != nullptr) gST->ConOut->EnableCursor(gST->ConOut, false);
  PassLoadOptions(image, loadOptions);
  PrepareUefiBoot();
  const Status status = gBS->StartImage(image, nullptr, nullptr);
  // After the program, which may have launched others of its own.
  gImageStarted = gImageReturned = true;
  gBootConsoleNotifyEvent.Close();
  CallHook(AfterUefiBootHook);
  ClearGraphicsScreen();
  InvalidateBootLogoTable();
  return status;
}

// Whatever the image left on the console, our next screen is drawn in full.
void ResetTextScreen() {
  ForgetShownText();
  ClearTextConsole(WhiteOnBlack);
  MarkAllTextRowsDirty();
}

Status LaunchUefiImage(DevicePathView path, ByteSpan loadOptions, LaunchErrors errors) {
  const auto report = [errors](uint32_t code) {
    if (errors == LaunchErrors::Reported) ReportStatusCodeEx(uefi::StatusCodeType::MajorError, code);
  };
  const TplScope lowered{Tpl::Application};
  const auto image = LoadBootImage(path);
  if (!image) {
    report(PostCode::BootOptionNotLoaded);
    return image.Error();
  }
  const Status status = RunImage(*image, loadOptions);
  if (IsError(status)) {
    report(PostCode::BootOptionFailed);
    ResetTextScreen();
  }
  return status;
}

Status LaunchLegacyOption(DevicePathView path) {
  LeaveGraphicsMode();
  CallHook(BeforeLegacyBootHook);
  RemoveBootLogoTable();
  auto* bios = LocateProtocol<uefi::LegacyBios>();
  const Status status = bios != nullptr ? bios->LegacyBoot(bios, path.Raw(), 0, nullptr) : Status::NotFound;
  CallHook(AfterLegacyBootHook);
  return status;
}

}  // namespace

Status LaunchDevicePath(DevicePathView path, ByteSpan loadOptions, LaunchErrors errors) {
  const ScopedValue booting{gPostStatus, PostStatus::Booting};
  gImageStarted = false;
  EndLogoAnimations();
  TRY(AnnounceBoot());
  if (gBootFlow == BootFlow::HandOver) return HandOver(path);
  SetTextGrid(FullTextGrid);
  return IsLegacyPath(path) ? LaunchLegacyOption(path) : LaunchUefiImage(path, loadOptions, errors);
}

bool LastLaunchStartedImage() { return gImageStarted; }

void StopVendorProtocolsBeforeBoot() { FreezeSecurityDrives(); }

}  // namespace tavrel
