#include "base/debug.h"
#include "core/browser/all_values.h"
#include "core/browser/setup_calls.h"
#include "core/forms/browser_data.h"
#include "core/hii/languages.h"
#include "core/hooks/hooks.h"
#include "core/post_state.h"
#include "core/startup/teardown.h"
#include "display/layers/graphics_ui.h"
#include "display/layers/screen.h"
#include "display/pointer.h"
#include "display/text_screen/text_screen.h"
#include "protocols/post_signals.h"
#include "protocols/setup_variable.h"
#include "ui/application/application.h"
#include "ui/graphics_session.h"
#include "ui/post_calls.h"

namespace tavrel {
namespace {

// By the board's StartPage setting.
constexpr FormId StartPageForms[] = {0x27C0, 0x27C1, 0x271B, 0x271E, 0x272A, 0x27D6, 0x27D8, 0x27DC, 0x27FE};

// The user's choice, or else the boot flow's. Neither request outlasts this run.
PageNumber TakeStartPage() {
  if (const auto setup = GetVariable<SetupVariable>(SetupVariableName)) {
    const size_t choice = std::to_underlying(setup->StartPage);
    if (choice < std::size(StartPageForms))
      SelectBootFlowStartPage({.Class = 1, .Subclass = 0, .Form = StartPageForms[choice]});
  }
  gEnterSetup = false;
  return static_cast<PageNumber>(std::exchange(gStartPage, MainPage));
}

Status RunApplication(PageNumber startPage) {
  SetTextGrid(FullTextGrid);
  const GraphicsSession screen;
  TRY(screen.Started());
  const auto application = TRY(Make<Application>());
  const ScopedValue published{gApplication, application.get()};
  const ScopedValue run{gSetupRun, application.get()};
  TRY(application->Initialize(startPage));

  MarkResetPending(false);
  ReportStatusCodeEx(uefi::StatusCodeType::Progress, PostCode::SetupRunning);
  gPostStatus = PostStatus::SetupRunning;
  application->Run();
  return Status::Success;
}

Status LoadAndRun(PageNumber startPage) {
  if (gLanguageTable.empty()) BuildLanguageTable();
  TRY(LoadSetupBrowserData());
  CallHook(SetupDataLoadedHook);
  return RunApplication(startPage);
}

}  // namespace

Status EnterSetup() {
  gPostStatus = PostStatus::EnteringSetup;
  BeforeInteractiveUi();
  const PageNumber startPage = TakeStartPage();

  // A program that setup has launched can enter it again. That run shares the data, which the outer one still needs.
  const bool nested = gApplication != nullptr;
  const Status status = nested ? RunApplication(startPage) : LoadAndRun(startPage);
  if (!nested || gResetRequired) ReleaseSetupResources(status);
  if (gResetRequired) {
    CallHook(BeforeSetupResetHook);
    gRT->ResetSystem(uefi::ResetType::Cold, Status::Success, 0, nullptr);
  }
  return status;
}

}  // namespace tavrel
