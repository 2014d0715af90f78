#include "entry.h"

#include "base/protocol.h"
#include "base/scope.h"
#include "core/browser/form_browser.h"
#include "core/hii/protocols.h"
#include "core/hooks/hooks.h"
#include "core/image_handle.h"
#include "core/post_state.h"
#include "core/setup_data/section.h"
#include "core/startup/browser_takeover.h"
#include "core/startup/own_strings.h"
#include "core/startup/teardown.h"
#include "core/variables/cache.h"
#include "display/text_screen/text_screen.h"
#include "platform/hardware.h"
#include "post/keys/key_polling.h"
#include "post/post_manager.h"

namespace tavrel {
namespace {

// The two protocols go on one new handle. The POST screen is worth having even when they cannot be installed.
Status PublishInterfaces() {
  Handle handle = nullptr;
  BrowserTakeover takeover;
  const bool installed = !IsError(InstallProtocol(handle, gPostManager));
  if (installed) takeover.Begin(handle, OwnFormBrowser);

  const Status status = RegisterConsoleNotifications();
  if (IsError(status) && installed) {
    takeover.Undo();
    UninstallProtocol(handle, gPostManager);
  }
  return status;
}

void UndoModuleInit() {
  UninstallHelperProtocol();
  ReleaseVariableCaches();
  ReleaseSetupData();
  UnregisterOwnStrings();
}

Status SetupModuleInit() {
  TRY(HiiLocateProtocols());
  ScopeExit undo{UndoModuleInit};

  // Without our texts the machine still boots.
  RegisterOwnStrings(gImageHandle);
  InitTextScreenBuffers();
  if (const Status status = LoadSetupDataSection(gImageHandle); IsError(status)) return ReleaseSetupResources(status);
  TRY(InitSetupDataTables());
  TRY(LoadVariableCache());
  CallHook(ModuleStartHook);
  gPostStatus = PostStatus::Loaded;
  TRY(PublishInterfaces());

  undo.Dismiss();
  return Status::Success;
}

}  // namespace

Status ModuleEntryPoint(Handle image, uefi::SystemTable* systemTable) {
  UseSystemTable(systemTable);
  gImageHandle = image;
  EnableAcpiIoDecoding();
  return SetupModuleInit();
}

}  // namespace tavrel
