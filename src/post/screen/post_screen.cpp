#include "post/screen/post_screen.h"

#include "base/debug.h"
#include "base/protocol.h"
#include "core/browser/setup_calls.h"
#include "core/hii/languages.h"
#include "core/hooks/hooks.h"
#include "core/post_state.h"
#include "core/variables/cache.h"
#include "display/graphics/boot_logo_table.h"
#include "display/graphics/console_graphics.h"
#include "display/graphics/draw_image.h"
#include "display/graphics/progress_bar.h"
#include "display/images/gif_animation.h"
#include "display/pointer.h"
#include "display/text_screen/console_mode.h"
#include "display/text_screen/post_messages.h"
#include "post/keys/boot_hot_keys.h"
#include "post/keys/key_polling.h"
#include "post/screen/consoles.h"
#include "post/screen/logo.h"
#include "post/screen/sign_on.h"
#include "post/security/login.h"
#include "protocols/password_variable.h"
#include "protocols/post_signals.h"

namespace tavrel {
namespace {

bool gKeyPollingStarted;
bool gBeforeUiDone;

// The switch shares its variable with the passwords.
bool ReadQuietBootSetting() {
  Buffer stored = GetSetupVariable(FixedVariable::Passwords).ValueOr({});
  const bool quiet = stored.size() == sizeof(PasswordVariable) && stored[offsetof(PasswordVariable, QuietBoot)] != 0;
  Wipe(stored);
  return quiet;
}

bool IsLogoShown() { return gQuietBoot && gConsoleGop != nullptr; }

// Before the logo takes the monitor's own resolution.
void NoteTextConsoleResolution() {
  if (gTextConsoleResolution != Size{}) return;
  LocateConsoleGop();
  gTextConsoleResolution = ScreenSize();
}

void FitTextGridToConsole() {
  if (gST->ConOut == nullptr) return;
  const auto console = QueryConsoleGrid();
  if (!console) {
    SetTextGrid(BasicTextGrid);
  } else if (TextRows() > console->Rows && TextColumns() > console->Columns) {
    SetTextGrid(*console);
  } else if (TextRows() < console->Rows && TextColumns() < console->Columns && !gQuietBoot) {
    ResetTextConsole();
  }
}

void ShowQuietBootLogo() {
  gPostStatus = PostStatus::LogoShown;
  SetScreenMode(ScreenMode::Graphics);
  CallHookOr(QuietBootLogoHook, DrawDefaultPostLogo);
  gPostProgressBar.Visible = true;
  if (gPostProgressBar.Ready) DrawProgressBar();
}

void ShowTextScreen() {
  StopLogoAnimations();
  RedrawPostScreen();
}

// Only the logo is worth keeping: the text screen can be drawn again.
Result<Bitmap> SaveGraphicsScreen() {
  if (!FoundGraphicsOutput()) return Status::Unsupported;
  LocateConsoleGop();
  if (!IsLogoShown()) return Status::Unsupported;
  PointerHide();
  auto picture = ReadScreen(Rect::At({}, ScreenSize()));
  PointerRefresh();
  return picture;
}

void RestoreGraphicsScreen(const Result<Bitmap>& picture) {
  PointerHide();
  if (picture) {
    SetScreenMode(ScreenMode::Graphics);
    RestoreLogoMode();
    WriteScreen(*picture, picture->Bounds(), {});
  }
  PointerRefresh();
  if (gST->ConOut != nullptr && !IsLogoShown()) {
    ForgetShownText();
    ShowTextScreen();
  }
}

void RunPostScreenHook() {
  const auto picture = SaveGraphicsScreen();
  if (CallPostScreenHook()) RestoreGraphicsScreen(picture);
}

}  // namespace

void InitPostScreen() {
  gConsoleControl = FoundConsoleControl();
  NoteTextConsoleResolution();
  BuildLanguageTable();
  gQuietBoot = ReadQuietBootSetting();
  FitTextGridToConsole();
  PrintSignOn();
  if (gQuietBoot && FoundGraphicsOutput()) ShowQuietBootLogo();
  if (gST->ConOut == nullptr) return;
  if (!IsLogoShown()) ShowTextScreen();
  CallHook(PostScreenReadyHook);
}

void StartPostKeyPolling() {
  if (std::exchange(gKeyPollingStarted, true)) {
    ShowPostBanner();
    return;
  }
  LoadBootHotKeys();
  RunPostScreenHook();
  StartPostKeyTimer();
}

void EnsurePostScreen() {
  if (gConsoleControl == nullptr && gPostStatus == PostStatus::Loaded) InitPostScreen();
  StartPostKeyPolling();
}

void BeforeInteractiveUi() {
  EndLogoAnimations();
  const bool first = !std::exchange(gBeforeUiDone, true);
  if (first) {
    LeaveGraphicsMode();
    CallHookOr(BeforeFirstUiHook, CheckPostPasswordDefault);
  }
  SignalProtocolEvent(SetupEnteredNotifyGuid);
  if (first) ReportStatusCodeEx(uefi::StatusCodeType::Progress, PostCode::UserInterfaceStarts);
}

void SetScreenMode(ScreenMode mode) {
  if (gConsoleControl != nullptr) gConsoleControl->SetMode(gConsoleControl, mode);
}

bool LeaveGraphicsMode() {
  ScreenMode mode = ScreenMode::Text;
  if (gConsoleControl != nullptr) gConsoleControl->GetMode(gConsoleControl, &mode, nullptr, nullptr);
  if (mode != ScreenMode::Graphics) return false;
  SetScreenMode(ScreenMode::Text);
  InvalidateBootLogoTable();
  return true;
}

void RestoreLogoMode() {
  if (gModeSize != Size{} && gModeSize != ScreenSize()) SelectGopModeNearest(gModeSize);
}

}  // namespace tavrel
