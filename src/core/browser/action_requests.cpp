#include "core/browser/action_requests.h"

#include "core/browser/form_submit.h"
#include "core/setup_run.h"

namespace tavrel {

Status HandleBrowserActionRequest(uefi::BrowserActionRequest request) {
  using enum uefi::BrowserActionRequest;
  if (gSetupRun == nullptr) return Status::Success;
  switch (request) {
    case FormSubmitExit:
    case FormApply: return CopyPageValuesToVariables(gSetupRun->CurrentPage);
    case FormDiscardExit:
    case FormDiscard: return CopyPageValuesToCache(gSetupRun->CurrentPage);
    default: return Status::Success;
  }
}

}  // namespace tavrel
