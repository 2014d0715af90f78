#include "protocols/full_hd_console.h"

#include "base/protocol.h"
#include "refboard/console/console.h"
#include "uefi/graphics_output.h"

namespace tavrel::refboard {
namespace {

using uefi::SimpleTextOutput;

SimpleTextOutput* gConsole;
decltype(SimpleTextOutput::SetMode) gSetFirmwareMode;
uefi::GraphicsOutput* gDisplay;
uint32_t gDisplayMode;
ConsoleModeRecord gRecord;
FullHdConsole gFullHdConsole;

Result<uint32_t> FindDisplayMode(uint32_t width, uint32_t height) {
  for (uint32_t mode = 0; mode < gDisplay->Mode->MaxMode; ++mode) {
    size_t size = 0;
    uefi::GraphicsModeInfo* info = nullptr;
    if (IsError(gDisplay->QueryMode(gDisplay, mode, &size, &info))) continue;
    const Buffer owner = Buffer::Adopt(reinterpret_cast<uint8_t*>(info), size);
    if (info->HorizontalResolution == width && info->VerticalResolution == height) return mode;
  }
  return Status::NotFound;
}

// The further mode keeps the cells as they are, in the corner of the larger picture.
Status SetMode(SimpleTextOutput* self, size_t mode) {
  return mode == gRecord.Mode ? gDisplay->SetMode(gDisplay, gDisplayMode) : gSetFirmwareMode(self, mode);
}

template <auto Member, typename... Arguments>
Status Forward(SimpleTextOutput*, Arguments... arguments) {
  return (gConsole->*Member)(gConsole, arguments...);
}

constexpr SimpleTextOutput Forwarder{
    Forward<&SimpleTextOutput::Reset>,        Forward<&SimpleTextOutput::OutputString>,
    Forward<&SimpleTextOutput::TestString>,   Forward<&SimpleTextOutput::QueryMode>,
    Forward<&SimpleTextOutput::SetMode>,      Forward<&SimpleTextOutput::SetAttribute>,
    Forward<&SimpleTextOutput::ClearScreen>,  Forward<&SimpleTextOutput::SetCursorPosition>,
    Forward<&SimpleTextOutput::EnableCursor>, &gFullHdConsole.Mode};

}  // namespace

Status StartFullHdConsole() {
  const AsciiView screen = MonitorMode();
  gConsole = gST->ConOut;
  gDisplay = HandleProtocol<uefi::GraphicsOutput>(gST->ConsoleOutHandle);
  if (gConsole == nullptr || gDisplay == nullptr) return Status::Success;
  if (screen != "1920x1080" && screen != "1920x1200") return Status::Success;

  gRecord = {.Mode = static_cast<uint32_t>(gConsole->Mode->MaxMode),
             .Width = 1920,
             .Height = screen.ends_with("1080") ? 1080U : 1200U};
  gDisplayMode = TRY(FindDisplayMode(gRecord.Width, gRecord.Height));
  gSetFirmwareMode = std::exchange(gConsole->SetMode, SetMode);
  gFullHdConsole = {Forwarder, FullHdConsole::Magic, &gRecord, {.MaxMode = 1}};
  return InstallOnNewHandle(gFullHdConsole.Output);
}

}  // namespace tavrel::refboard
