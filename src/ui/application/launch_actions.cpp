#include "ui/application/launch_actions.h"

#include "core/post_state.h"
#include "core/setup_run.h"
#include "display/graphics/console_graphics.h"
#include "display/layers/screen.h"
#include "display/pointer.h"
#include "display/text_screen/console_mode.h"
#include "uefi/simple_text_output.h"
#include "ui/application/application.h"
#include "ui/application/changes.h"
#include "ui/popups/boot_failures.h"
#include "ui/post_calls.h"

namespace tavrel {
namespace {

// While this lives, the display is another program's, which may leave it in any mode.
class LentConsole : Pinned {
 public:
  LentConsole() {
    constexpr size_t WhiteOnBlack = 0x0F;
    PointerStop();
    auto* console = gST->ConOut;
    if (console == nullptr) return;
    console->EnableCursor(console, false);
    console->SetAttribute(console, WhiteOnBlack);
    console->ClearScreen(console);
  }

  ~LentConsole() {
    ResetTextConsole();
    if (ScreenSize() != resolution_) SetGopResolution(resolution_);
    PointerInitialize();
    if (gPointerProtocol != nullptr) gPointerProtocol->SetScreenState(gPointerProtocol, &gScreen->PointerState);
    gSetupRun->RedrawBackground = gSetupRun->RedrawPage = true;
  }

 private:
  Size resolution_ = ScreenSize();
};

bool MayLaunch() {
  if (!gResetRequired) return !gPostFlowEnterSetupOnly;
  gSetupRun->Exit = SaveChangesAndExit();
  return false;
}

bool LaunchFirstDiskFile(StringView paths) {
  while (!paths.empty()) {
    PointerHide();
    const Status status = LaunchFileFromFileSystems(TakeUntil(paths, u'|'));
    if (gPointerProtocol != nullptr) gPointerProtocol->Resume(gPointerProtocol);
    if (!IsError(status)) return true;
  }
  return false;
}

}  // namespace

void LaunchListedFile(const GuidListRecord& record) {
  const bool inVolume = record.Flags.Has(GuidListFlag::LaunchVolumeFile);
  const StringView paths = record.Flags.Has(GuidListFlag::LaunchDiskFile) ? FieldText(record.Text) : StringView{};
  if ((!inVolume && paths.empty()) || !MayLaunch()) return;
  {
    const LentConsole console;
    if ((inVolume && !IsError(LaunchFvFile(record.Vendor))) || LaunchFirstDiskFile(paths)) return;
  }
  gApplication->Repaint();
  // A file that was there and did not start is told as an option would be; only one that is nowhere is not found.
  if (HasUntoldBootFailures()) return TellBootFailures();
  // It follows the search of the disks and what was started there.
  std::ignore = RunOutcomeBox({Str::NotFoundTitle, Str::NotFound});
}

void LaunchBootOption(size_t index) {
  if (!MayLaunch()) return;
  {
    const LentConsole console;
    if (!IsBootFailure(BootListedOption(index))) return;
  }
  gApplication->Repaint();
  TellBootFailures();
}

}  // namespace tavrel
