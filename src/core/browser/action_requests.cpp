#include "core/browser/action_requests.h"

#include "base/result.h"
#include "core/browser/all_values.h"
#include "core/browser/form_submit.h"
#include "core/browser/setup_calls.h"
#include "core/setup_run.h"

namespace tavrel {
namespace {

// The form stays on show, with its edits, when they could not all be stored.
Status SubmitForm(PageNumber form) {
  const SaveOutcome outcome = SubmitPageValues(form);
  gChangesSaved |= outcome.StoredSome;
  if (IsError(outcome.Error)) ReportFailedSave(outcome, CollectPages(form).ValueOr({}));
  return outcome.Error;
}

}  // namespace

Status HandleBrowserActionRequest(uefi::BrowserActionRequest request) {
  using enum uefi::BrowserActionRequest;
  if (gSetupRun == nullptr) return Status::Success;
  switch (request) {
    case Reset: gSetupRun->Exit = DiscardChangesAndReset(); break;
    case Submit: gSetupRun->Exit = SaveAndExit(); break;
    case Exit: gSetupRun->Exit = DiscardChangesAndExit(); break;
    case FormApply:
    case FormSubmitExit: TRY(SubmitForm(gSetupRun->CurrentPage)); break;
    case FormDiscard:
    case FormDiscardExit: TRY(CopyPageValuesToCache(gSetupRun->CurrentPage)); break;
    default: break;
  }
  if (request == FormSubmitExit || request == FormDiscardExit) PageEscape();
  return Status::Success;
}

}  // namespace tavrel
