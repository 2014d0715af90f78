#include "core/browser/form_browser.h"

#include "base/protocol.h"
#include "base/scope.h"
#include "core/browser/setup_calls.h"
#include "core/browser/working_copy.h"
#include "core/forms/formsets.h"
#include "core/hii/version.h"
#include "core/post_state.h"
#include "core/setup_run.h"
#include "core/variables/cache.h"
#include "protocols/post_manager.h"
#include "uefi/simple_text_input.h"

namespace tavrel {
namespace {

Status RefuseNestedRun() {
  if (const auto* post = LocateProtocol<PostManagerProtocol>()) {
    uint8_t button = 0;
    post->DisplayPostMsgBox(u"SendForm Unsupported", u"SendForm Not suppored Nestedly or from Valid Setup Context!",
                            MessageBoxType::Ok, &button);
  }
  return Status::Unsupported;
}

// The form to open and the screen area are not used, and a needed reset is done by setup itself. Any driver and any
// program started from a stick can call this, so it opens setup only to someone who has logged in.
Status SendForm(uefi::FormBrowser2*, const HiiHandle* handles, size_t handleCount, const Guid* formset, uint16_t,
                const uefi::ScreenDescriptor*, uefi::BrowserActionRequest*) {
  if (gSetupRun != nullptr || gSetupInPostFlow || gSendFormSelection) return RefuseNestedRun();
  if (handles == nullptr || handleCount == 0) return Status::InvalidParameter;
  EnsurePostScreen();

  auto withForms = TRY(List<HiiHandle>::CopyOf({handles, handleCount}));
  withForms.RemoveIf([](HiiHandle hii) { return !HasForms(hii); });
  if (withForms.empty()) return Status::NotFound;

  const ScopedValue selection{gSendFormSelection, FormSelection{withForms, formset}};
  const ScopeExit releaseSnapshot{ReleaseVariableSnapshot};
  if (gVariableCache.empty()) {
    ReleaseVariableSnapshot();
    LoadVariableCache();
  }
  const TplScope lowered{Tpl::Application};
  RequireSetupLogin();
  UpdateVersionStrings();
  if (gST->ConIn != nullptr) gST->ConIn->Reset(gST->ConIn, false);
  return EnterSetup();
}

}  // namespace

constinit const uefi::FormBrowser2 OwnFormBrowser{SendForm, BrowserCallback};

}  // namespace tavrel
