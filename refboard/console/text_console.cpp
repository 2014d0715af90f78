#include "base/protocol.h"
#include "base/table_checksum.h"
#include "protocols/console_control.h"
#include "refboard/console/console.h"
#include "refboard/log.h"
#include "uefi/graphics_output.h"
#include "uefi/simple_text_output.h"

namespace tavrel::refboard {
namespace {

constexpr size_t Columns = 128;
constexpr size_t Rows = 40;

uefi::SimpleTextOutput gFirmwareConsole;
uefi::GraphicsOutput* gDisplay;
// The graphics mode for which the console has laid its cells out.
uint32_t gDisplayModeOfText;
ScreenMode gScreenMode = ScreenMode::Text;

std::optional<size_t> FindFullMode(uefi::SimpleTextOutput* console) {
  for (int32_t mode = 0; mode < console->Mode->MaxMode; ++mode) {
    size_t columns = 0, rows = 0;
    if (!IsError(console->QueryMode(console, mode, &columns, &rows)) && columns == Columns && rows == Rows) return mode;
  }
  return std::nullopt;
}

// The firmware's console has only the modes that the serial terminal has too. The display's own has more.
Status ChooseConsoleWithFullMode() {
  if (FindFullMode(gST->ConOut)) return Status::Success;
  for (const Handle handle : TRY(LocateHandles(uefi::GraphicsOutput::Id))) {
    auto* console = HandleProtocol<uefi::SimpleTextOutput>(handle);
    if (console == nullptr || !FindFullMode(console)) continue;
    gST->ConsoleOutHandle = handle;
    gST->ConOut = console;
    UpdateChecksum(gST->Header);
    return Status::Success;
  }
  return Status::NotFound;
}

Status RestoreDisplayModeOfText() {
  if (gDisplay == nullptr || gDisplay->Mode->Mode == gDisplayModeOfText) return Status::Success;
  return gDisplay->SetMode(gDisplay, gDisplayModeOfText);
}

// The firmware's own reset falls back to 80 x 25.
Status Reset(uefi::SimpleTextOutput* self, bool extendedVerification) {
  TRY(gFirmwareConsole.Reset(self, extendedVerification));
  TRY(RestoreDisplayModeOfText());
  const auto mode = FindFullMode(self);
  return mode ? self->SetMode(self, *mode) : Status::Success;
}

Status OutputString(uefi::SimpleTextOutput* self, const char16_t* text) {
  if (StringView{text}.find_first_not_of(u" \r\n") != StringView::npos) Log("text: %s", text);
  return gFirmwareConsole.OutputString(self, text);
}

Status GetScreenMode(ConsoleControlProtocol*, ScreenMode* mode, bool* graphicsExist, bool* inputLocked) {
  *mode = gScreenMode;
  if (graphicsExist != nullptr) *graphicsExist = gDisplay != nullptr;
  if (inputLocked != nullptr) *inputLocked = false;
  return Status::Success;
}

Status SetScreenMode(ConsoleControlProtocol*, ScreenMode mode) {
  if (mode == gScreenMode) return Status::Success;
  if (gDisplay == nullptr) return Status::Unsupported;
  if (mode == ScreenMode::Text) TRY(RestoreDisplayModeOfText());
  gScreenMode = mode;
  gST->ConOut->EnableCursor(gST->ConOut, false);
  return mode == ScreenMode::Text ? gST->ConOut->ClearScreen(gST->ConOut) : Status::Success;
}

Status LockInput(ConsoleControlProtocol*, const char16_t*) { return Status::Unsupported; }

constexpr ConsoleControlProtocol ConsoleControl{GetScreenMode, SetScreenMode, LockInput};

}  // namespace

Status StartTextConsole() {
  if (gST->ConOut == nullptr) return Status::NotFound;
  if (IsError(ChooseConsoleWithFullMode())) Log("no console has %d x %d cells", Columns, Rows);
  gDisplay = HandleProtocol<uefi::GraphicsOutput>(gST->ConsoleOutHandle);
  if (gDisplay != nullptr) gDisplayModeOfText = gDisplay->Mode->Mode;

  auto* console = gST->ConOut;
  gFirmwareConsole = *console;
  console->Reset = Reset;
  console->OutputString = OutputString;
  if (const auto mode = FindFullMode(console)) TRY(console->SetMode(console, *mode));
  return InstallOnNewHandle(ConsoleControl);
}

}  // namespace tavrel::refboard
