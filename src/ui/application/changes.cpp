#include "ui/application/changes.h"

#include "base/format.h"
#include "core/browser/all_values.h"
#include "core/hii/strings.h"
#include "core/hooks/hooks.h"
#include "core/setup_run.h"
#include "ui/controls/control.h"

namespace tavrel {
namespace {

bool ShowConditionMessage(const ControlRecord* check, StringId title) {
  if (check == nullptr) return false;
  const StringId message = check->Condition.As<ifr::Check>().Error;
  std::ignore = ShowMessageBox(ProgramString(title), GetHiiStringSafe(check->Hii, message));
  return true;
}

bool CheckNoSubmitIf() { return ShowConditionMessage(FindNoSubmit(), Str::SubmitError); }

void ShowSaveFailure(StringView message) { std::ignore = ShowMessageBox(ProgramString(Str::Error), message); }

// The stored part takes effect only after a reset, which leaving setup therefore brings about whatever the user
// chooses then: otherwise the changes seem gone, and yet apply at the next boot.
void ReportPartialSave(Status error, std::span<const PageNumber> pages) {
  gChangesSaved = true;
  gResetRequired = true;
  const String unstored = DescribeUnstoredChanges(pages).ValueOr({});
  ShowSaveFailure(Format(ProgramString(Str::SavedInPart), error, unstored.View()).ValueOr({}));
}

void ReportNotSaved(Status error) { ShowSaveFailure(Format(ProgramString(Str::SaveFailed), error).ValueOr({})); }

}  // namespace

void ReportFailedSave(const SaveOutcome& outcome, std::span<const PageNumber> pages) {
  if (outcome.StoredSome) return ReportPartialSave(outcome.Error, pages);
  ReportNotSaved(outcome.Error);
}

bool CheckInconsistentIf(PageNumber page) {
  return ShowConditionMessage(FindInconsistency(page), Str::InconsistencyError);
}

void DiscardChanges() {
  ReloadAllValues();
  if (!gChangesSaved) gResetRequired = false;
  ShowCurrentLanguage();
}

void LoadDefaultsHandler(const VariableCache& defaults, const MessageBoxRecord& question) {
  if (!Confirm(question)) return;
  LoadDefaults(defaults);
  gResetRequired = true;
  CallHook(DefaultsLoadedHook);
  RequestPageRedraw();
}

bool SaveAllChanges() {
  if (CheckNoSubmitIf() || (gSetupRun != nullptr && CheckInconsistentIf(gSetupRun->CurrentPage))) return false;
  const SaveOutcome outcome = StoreAllValues();
  if (!IsError(outcome.Error)) {
    gChangesSaved = true;
    return true;
  }
  ReportFailedSave(outcome);
  return false;
}

bool SaveAndExit() { return Confirm({Str::SaveAndExitTitle, Str::SaveAndExitQuestion}) && SaveAllChanges(); }

bool SaveChangesAndExit() {
  if (!Confirm({Str::SaveChangesAndExitTitle, Str::SaveChangesAndExitQuestion}) || !SaveAllChanges()) return false;
  gResetRequired = true;
  return true;
}

bool DiscardChangesAndExit() {
  if (!Confirm({Str::DiscardAndExitTitle, Str::DiscardAndExitQuestion})) return false;
  DiscardChanges();
  gChangesSaved = false;
  return true;
}

bool DiscardChangesAndReset() {
  if (!Confirm({Str::DiscardAndExitTitle, Str::DiscardAndExitQuestion})) return false;
  RestoreEntryLanguage();
  gChangesSaved = false;
  gResetRequired = true;
  return true;
}

}  // namespace tavrel
