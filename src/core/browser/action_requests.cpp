#include "core/browser/action_requests.h"

#include "base/result.h"
#include "core/browser/form_submit.h"
#include "core/browser/setup_calls.h"
#include "core/setup_run.h"

namespace tavrel {

Status HandleBrowserActionRequest(uefi::BrowserActionRequest request) {
  using enum uefi::BrowserActionRequest;
  if (gSetupRun == nullptr) return Status::Success;
  switch (request) {
    case Reset: gSetupRun->Exit = DiscardChangesAndReset(); break;
    case Submit: gSetupRun->Exit = SaveAndExit(); break;
    case Exit: gSetupRun->Exit = DiscardChangesAndExit(); break;
    case FormApply:
    case FormSubmitExit:
      // The form stays on show, with its edits, when they could not be stored.
      if (const Status status = CopyPageValuesToVariables(gSetupRun->CurrentPage); IsError(status)) {
        ReportNotSaved(status);
        return status;
      }
      break;
    case FormDiscard:
    case FormDiscardExit: TRY(CopyPageValuesToCache(gSetupRun->CurrentPage)); break;
    default: break;
  }
  if (request == FormSubmitExit || request == FormDiscardExit) PageEscape();
  return Status::Success;
}

}  // namespace tavrel
