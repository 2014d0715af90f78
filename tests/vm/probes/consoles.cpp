// Reports what the board's consoles offer, then each key and each run of a notification for Ctrl+P, until Escape.
#include "core/base/protocol.h"
#include "protocols/extended_key_input.h"
#include "tests/vm/probe.h"
#include "uefi/edid.h"
#include "uefi/simple_text_input_ex.h"
#include "uefi/simple_text_output.h"

namespace tavrel {
namespace {

Status ReportScreen() {
  size_t columns = 0, rows = 0;
  TRY(gST->ConOut->Reset(gST->ConOut, false));
  TRY(gST->ConOut->QueryMode(gST->ConOut, gST->ConOut->Mode->Mode, &columns, &rows));
  Report("cells %dx%d", columns, rows);
  const uint8_t* edid = TRY(RequireProtocol<uefi::EdidActive>())->Edid;
  Report("native mode %dx%d", edid[56] + 256 * (edid[58] >> 4), edid[59] + 256 * (edid[61] >> 4));
  return Status::Success;
}

Status WatchControlP() {
  using namespace uefi::ShiftState;
  auto* keyboard = TRY(RequireProtocol<uefi::SimpleTextInputEx>(gST->ConsoleInHandle));
  const uefi::KeyData key{{uefi::ScanCode::None, u'p'}, Valid | LeftControl | RightControl};
  const auto notify = [](uefi::KeyData*) {
    Report("notified");
    return Status::Success;
  };
  void* registration = nullptr;
  return keyboard->RegisterKeyNotify(keyboard, &key, notify, &registration);
}

}  // namespace

Status RunProbe() {
  TRY(ReportScreen());
  TRY(WatchControlP());
  auto* keyboard = TRY(RequireProtocol<ExtendedKeyInputProtocol>(gST->ConsoleInHandle));
  Report("reading keys");
  for (ExtendedKeyRecord key{}; uefi::ScanCode{key.ScanCode} != uefi::ScanCode::Escape;) {
    size_t index = 0;
    TRY(gBS->WaitForEvent(1, &keyboard->WaitForKey, &index));
    TRY(keyboard->ReadKey(keyboard, &key));
    Report("key %x %x %x %x", key.ScanCode, key.Character, key.ShiftState, key.Set1ScanCode);
  }
  return Status::Success;
}

}  // namespace tavrel
