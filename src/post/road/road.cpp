#include "post/road/road.h"

#include "base/scope.h"
#include "core/browser/setup_calls.h"
#include "core/forms/browser_data.h"
#include "core/hii/languages.h"
#include "core/hii/version.h"
#include "core/hooks/hooks.h"
#include "core/post_state.h"
#include "core/startup/teardown.h"
#include "core/variables/cache.h"
#include "post/boot/boot_options.h"
#include "post/keys/key_polling.h"
#include "post/road/boot_attempts.h"
#include "post/road/boot_flow.h"
#include "post/road/post_wait.h"
#include "post/security/login.h"
#include "post/security/passwords.h"
#include "protocols/password_variable.h"
#include "uefi/simple_text_input.h"

namespace tavrel {
namespace {

// Leaving setup frees the cache.
void EnsureVariableCache() {
  if (gVariableCache.empty()) LoadVariableCache();
}

void FinishPostScreen() {
  CallHook(PostFlowStartHook);
  EnsurePostScreen();
  EnsureVariableCache();
  StopPostKeyTimer();
}

// On a new board the variable does not exist yet. Loading the forms creates it, with quiet boot at its default.
bool IsPasswordVariableComplete() {
  Buffer stored = GetSetupVariable(FixedVariable::Passwords).ValueOr({});
  Wipe(stored);
  return stored.size() >= sizeof(PasswordVariable);
}

std::optional<Status> CompletePasswordVariable() {
  if (IsPasswordVariableComplete()) return std::nullopt;
  return ReleaseSetupResources(LoadSetupBrowserData());
}

void StartBootManager() {
  LoadBootOptions();
  BuildLanguageTable();
  UpdateVersionStrings();
  gPostStatus = PostStatus::BootManagerReady;
}

// A key's flow (the boot menu, a boot option's hot key) may boot before the passes come to the variable. Made here,
// the next start shows the logo whichever road this one takes.
void CompleteBeforeKeyFlow() {
  if (gBootFlow != BootFlow::Normal && CompletePasswordVariable()) EnsureVariableCache();
}

// A key that came before the wait chooses the flow, unless the board has chosen one. It calls off a hand-over.
Status ApplyEarlyRequest() {
  if (!HasPostRequest()) return Status::Success;
  const BootFlow stored = StoredBootFlow();
  if (stored == BootFlow::HandOver) return Status::Unsupported;
  if (stored == BootFlow::Normal) {
    StoreBootFlow(gBootFlow);
  } else {
    gBootFlow = BootFlow::Normal;
  }
  return Status::Success;
}

// Gives the user the chance to press a key, and runs the flow that it asks for.
void WaitOutTimeout(uint16_t seconds) {
  WaitForPostRequest(seconds);
  if (!gPostFlowEnterSetupOnly && gBootFlow != BootFlow::Normal) {
    CompleteBeforeKeyFlow();
    StoreBootFlow(gBootFlow);
    RunBootFlowOnSetupEntry();
  }
  ForgetKeyFlow();
}

// Asks for the password, serves a request for setup, and answers the road's status from here on.
Status RunSetupIfAsked(Status status) {
  CheckBootPassword(PasswordDemand::BySetting);
  EnsureVariableCache();
  if (!std::exchange(gEnterSetup, false)) return status;
  const ScopedValue inSetup{gSetupInPostFlow, true};
  gPostStatus = PostStatus::EnteringSetup;
  if (gST->ConIn != nullptr) gST->ConIn->Reset(gST->ConIn, false);
  return EnterSetup();
}

// Returns only when the boot was handed over.
Status AlternateSetupAndBoot(Status status) {
  for (;; gEnterSetup = true) {
    const bool setupAsked = gEnterSetup;
    status = RunSetupIfAsked(status);
    const bool setupFailed = setupAsked && IsError(status);
    if (!gPostFlowEnterSetupOnly) {
      if (const auto made = CompletePasswordVariable()) status = *made;
      if (const auto handedOver = AttemptBoot()) return *handedOver;
    }
    // Without a setup to stay in, the road would spin.
    if (setupFailed) ReportNothingToBoot();
  }
}

Status RunOutermost() {
  FinishPostScreen();
  const TplScope lowered{Tpl::Application};
  StartBootManager();

  uint16_t timeout = ReadPostTimeout();
  CallHook(PostKeyPollHook);
  TRY(ApplyEarlyRequest());

  CompleteBeforeKeyFlow();
  const Status status = RunBootFlowOnSetupEntry();
  ForgetKeyFlow();
  // A board with passwords takes the ordinary road, where they are asked for.
  if (gBootFlow == BootFlow::HandOver && gSystemAccessLevel == AccessLevel::None && SystemPasswords{}.HasAny())
    return Status::Unsupported;
  if (status == Status::NotStarted) timeout = 0;
  if (status == Status::Unsupported) {
    gPostFlowEnterSetupOnly = true;
    if (timeout != 0) timeout = EndlessTimeout;
  }
  WaitOutTimeout(timeout);
  return AlternateSetupAndBoot(status);
}

void ClearBootFlow() {
  gBootFlow = BootFlow::Normal;
  StoreBootFlow(BootFlow::Normal);
}

}  // namespace

Status RunPostToBootFlow() {
  const ScopedValue depth{gPostFlowDepth, gPostFlowDepth + 1};
  if (gPostFlowDepth > 1) {
    gEnterSetup = true;
    return RunSetupIfAsked(Status::Unsupported);
  }
  gAttemptHasReturned = false;
  const Status status = RunOutermost();
  // The board's next call takes the ordinary road.
  ClearBootFlow();
  return status;
}

}  // namespace tavrel
