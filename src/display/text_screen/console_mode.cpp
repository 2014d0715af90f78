#include "display/text_screen/console_mode.h"

#include "base/protocol.h"
#include "display/graphics/console_graphics.h"
#include "protocols/full_hd_console.h"
#include "protocols/setup_variable.h"

namespace tavrel {
namespace {

size_t ModeCount(const uefi::SimpleTextOutput& console) { return std::max(console.Mode->MaxMode, 0); }

Result<TextGrid> QueryGrid(size_t mode) {
  TextGrid grid{};
  TRY(gST->ConOut->QueryMode(gST->ConOut, mode, &grid.Columns, &grid.Rows));
  return grid;
}

// Empty for any other driver's instance.
std::span<const ConsoleModeRecord> ModeRecordsOf(const uefi::SimpleTextOutput& output) {
  const uintptr_t modeOffset = reinterpret_cast<uintptr_t>(output.Mode) - reinterpret_cast<uintptr_t>(&output);
  if (modeOffset != offsetof(FullHdConsole, Mode)) return {};
  const auto& console = reinterpret_cast<const FullHdConsole&>(output);
  if (console.Signature != FullHdConsole::Magic || console.Modes == nullptr) return {};
  return {console.Modes, std::min(ModeCount(output), ModeCount(*gST->ConOut))};
}

std::optional<ConsoleModeRecord> FindFullHdRecord() {
  for (const Handle handle : LocateHandles(uefi::SimpleTextOutput::Id).ValueOr({})) {
    const auto* output = HandleProtocol<uefi::SimpleTextOutput>(handle);
    if (output == nullptr) continue;
    for (const ConsoleModeRecord& record : ModeRecordsOf(*output)) {
      if (record.Width == 1920 && (record.Height == 1080 || record.Height == 1200)) return record;
    }
  }
  return std::nullopt;
}

std::optional<size_t> FindFullHdMode() {
  const auto record = FindFullHdRecord();
  return record ? std::optional<size_t>{record->Mode} : std::nullopt;
}

bool WantsFullHd() {
  const auto setup = GetVariable<SetupVariable>(SetupVariableName);
  return setup && setup->FullHdSetup != Toggle{};
}

// The console's own modes need not touch a display that already reports their resolution, but a program that was
// started may have left the card in another. The board's full-HD mode sets the display itself.
void ShowConsoleResolution(size_t mode) {
  if (mode == FindFullHdMode() || gTextConsoleResolution == Size{}) return;
  SetGopResolution(gTextConsoleResolution, ModeSet::Always);
}

}  // namespace

Result<TextGrid> QueryConsoleGrid() {
  if (gST->ConOut == nullptr) return Status::NotReady;
  return QueryGrid(gST->ConOut->Mode->Mode);
}

std::optional<size_t> FindConsoleModeForResolution(TextGrid grid, FullHdMode fullHd) {
  if (gST->ConOut == nullptr) return std::nullopt;
  if (fullHd == FullHdMode::Allowed && WantsFullHd()) {
    if (const auto mode = FindFullHdMode()) return mode;
  }
  for (size_t mode = 0; mode < ModeCount(*gST->ConOut); ++mode) {
    if (const auto offered = QueryGrid(mode); offered && *offered == grid) return mode;
  }
  return std::nullopt;
}

void ResetTextConsole(FullHdMode fullHd) {
  auto* console = gST->ConOut;
  if (console == nullptr) return;
  console->Reset(console, false);
  ForgetShownText();
  const auto mode = FindConsoleModeForResolution({TextColumns(), TextRows()}, fullHd);
  if (mode && !IsError(console->SetMode(console, *mode))) return ShowConsoleResolution(*mode);
  SetTextGrid(BasicTextGrid);
  console->SetMode(console, 0);
  ShowConsoleResolution(0);
  // A program that was started can have put its own mode setter in the console's place, which knows nothing of the
  // full-HD mode. That mode only sets the display and keeps the cells, so the display is set here instead.
  const auto wide = FindFullHdRecord();
  if (!mode || !wide || *mode != wide->Mode) return;
  SetGopResolution({static_cast<int>(wide->Width), static_cast<int>(wide->Height)});
}

}  // namespace tavrel
