// Reports what the board's consoles offer, then each key and each run of a notification for Ctrl+P, until Escape.
#include "base/protocol.h"
#include "display/graphics/console_graphics.h"
#include "protocols/console_control.h"
#include "protocols/extended_key_input.h"
#include "tests/vm/probe.h"
#include "uefi/graphics_output.h"
#include "uefi/simple_text_input_ex.h"
#include "uefi/simple_text_output.h"
#include "ui/input/keyboard.h"

namespace tavrel {
namespace {

Status ReportCells() {
  size_t columns = 0, rows = 0;
  TRY(gST->ConOut->Reset(gST->ConOut, false));
  // The mode number is read after the reset, so the size is that of the mode which the reset left.
  TRY(gST->ConOut->QueryMode(gST->ConOut, gST->ConOut->Mode->Mode, &columns, &rows));
  Report("cells %dx%d", columns, rows);
  return Status::Success;
}

// Mode->Info is followed anew for each report, so the second line shows the resolution after the
// switch back to text, not the one seen in graphics.
Status ReportWayBackFromGraphics() {
  auto* control = TRY(RequireProtocol<ConsoleControlProtocol>());
  auto* display = TRY(RequireProtocol<uefi::GraphicsOutput>(gST->ConsoleOutHandle));
  TRY(control->SetMode(control, ScreenMode::Graphics));
  TRY(SetNativeResolution());
  Report("graphics %dx%d", display->Mode->Info->HorizontalResolution, display->Mode->Info->VerticalResolution);
  TRY(control->SetMode(control, ScreenMode::Text));
  Report("text %dx%d", display->Mode->Info->HorizontalResolution, display->Mode->Info->VerticalResolution);
  return Status::Success;
}

Status WatchControlP() {
  using namespace uefi::ShiftState;
  auto* keyboard = TRY(RequireProtocol<uefi::SimpleTextInputEx>(gST->ConsoleInHandle));
  const uefi::KeyData key{{uefi::ScanCode::None, u'p'}, Valid | LeftControl | RightControl};
  // The lambda captures nothing, so it converts to the plain function pointer that the firmware
  // calls. The registration is not kept, so the notification stays in place after this function
  // and runs while RunProbe reads keys.
  const auto notify = [](uefi::KeyData*) {
    Report("notified");
    return Status::Success;
  };
  void* registration = nullptr;
  return keyboard->RegisterKeyNotify(keyboard, &key, notify, &registration);
}

}  // namespace

Status RunProbe() {
  TRY(ReportCells());
  TRY(ReportWayBackFromGraphics());
  // Registered before "reading keys" is logged, so that a key sent in answer to that line can
  // already trigger the notification.
  TRY(WatchControlP());
  auto* keyboard = TRY(RequireProtocol<ExtendedKeyInputProtocol>(gST->ConsoleInHandle));
  Report("reading keys");
  // The zeroed record is not Escape, so at least one key is read. Escape itself is still reported
  // before the condition ends the loop.
  for (ExtendedKeyRecord key{}; uefi::ScanCode{key.ScanCode} != uefi::ScanCode::Escape;) {
    size_t index = 0;
    TRY(gBS->WaitForEvent(1, &keyboard->WaitForKey, &index));
    key = TRY(ReadFirstKey(*keyboard));
    Report("key %x %x %x %x", key.ScanCode, key.Character, key.ShiftState, key.Set1ScanCode);
  }
  return Status::Success;
}

}  // namespace tavrel
