#include "ui/application/changes.h"

#include "base/format.h"
#include "core/browser/all_values.h"
#include "core/browser/form_submit.h"
#include "core/forms/live_formset.h"
#include "core/hii/strings.h"
#include "core/hooks/hooks.h"
#include "core/setup_run.h"
#include "ui/controls/control.h"

namespace tavrel {
namespace {

String CheckMessage(const ControlRecord& check) {
  return GetHiiStringSafe(check.Hii, check.Condition.As<ifr::Check>().Error);
}

bool ShowConditionMessage(const ControlRecord* check, StringId title) {
  if (check == nullptr) return false;
  std::ignore = ShowMessageBox(ProgramString(title), CheckMessage(*check));
  return true;
}

// A form set's no-submit checks hold back its own edits and nothing else: one driver's forms must not keep every
// other setting from being saved. The first check that fires, and the variables held back, by index.
struct HeldBack {
  const ControlRecord* Check = nullptr;
  List<bool> Variables;
};

Result<HeldBack> FindHeldBackEdits() {
  HeldBack held;
  for (const LiveFormset& formset : gLiveFormsets) {
    if (!FormsetHoldsEdits(formset.Hii)) continue;
    const ControlRecord* check = FindNoSubmit(formset.Hii);
    if (check == nullptr) continue;
    if (held.Check == nullptr) held.Check = check;
    TRY(MarkFormsetVariables(formset.Hii, held.Variables));
  }
  return held;
}

// Both come once the drivers have had the save, which the user waited for.
void ShowHeldBack(const ControlRecord& check, bool storedOthers) {
  if (!storedOthers) {
    std::ignore = ShowOutcomeBox(ProgramString(Str::SubmitError), CheckMessage(check));
    return;
  }
  const String unstored = DescribeUnstoredChanges().ValueOr({});
  const String message =
      Format(ProgramString(Str::SavedWithoutFormset), CheckMessage(check), unstored.View()).ValueOr({});
  std::ignore = ShowOutcomeBox(ProgramString(Str::SubmitError), message);
}

void ShowSaveFailure(StringView message) { std::ignore = ShowOutcomeBox(ProgramString(Str::Error), message); }

// The stored part takes effect only after a reset, which leaving setup therefore brings about whatever the user
// chooses then: otherwise the changes seem gone, and yet apply at the next boot.
void ReportPartialSave(Status error, std::span<const PageNumber> pages) {
  gChangesSaved = true;
  gResetRequired = true;
  const String unstored = DescribeUnstoredChanges(pages).ValueOr({});
  ShowSaveFailure(Format(ProgramString(Str::SavedInPart), error, unstored.View()).ValueOr({}));
}

void ReportNotSaved(Status error) { ShowSaveFailure(Format(ProgramString(Str::SaveFailed), error).ValueOr({})); }

// A store that kept its old values leaves the page showing them, so the user must learn which edits are gone.
void ReportDropped(Status error, std::span<const PageNumber> pages) {
  const String unstored = DescribeUnstoredChanges(pages).ValueOr({});
  ShowSaveFailure(Format(ProgramString(Str::NotStored), error, unstored.View()).ValueOr({}));
}

}  // namespace

void ReportFailedSave(const SaveOutcome& outcome, std::span<const PageNumber> pages) {
  if (outcome.StoredSome) return ReportPartialSave(outcome.Error, pages);
  if (outcome.Dropped) return ReportDropped(outcome.Error, pages);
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

void DiscardPageChanges(PageNumber page) {
  if (IsError(CopyPageValuesToCache(page))) DiscardChanges();
}

void LoadDefaultsHandler(const VariableCache& defaults, const MessageBoxRecord& question) {
  if (!Confirm(question)) return;
  LoadDefaults(defaults);
  gResetRequired = true;
  CallHook(DefaultsLoadedHook);
  RequestPageRedraw();
}

namespace {

// The page on show speaks first; a check on any other page that reads an edit holds the save as well, for the user
// may have left its page for the one where the question is.
bool CheckAllInconsistencies() {
  const ControlRecord* check = FindInconsistency(gSetupRun->CurrentPage);
  return ShowConditionMessage(check != nullptr ? check : FindInconsistency(), Str::InconsistencyError);
}

}  // namespace

bool SaveAllChanges() {
  if (gSetupRun != nullptr && CheckAllInconsistencies()) return false;
  const auto held = FindHeldBackEdits();
  if (!held) {
    ReportNotSaved(held.Error());
    return false;
  }
  const SaveOutcome outcome = StoreAllValues(held->Variables);
  if (held->Check != nullptr) ShowHeldBack(*held->Check, outcome.StoredSome);
  if (!IsError(outcome.Error)) {
    gChangesSaved |= held->Check == nullptr || outcome.StoredSome;
    return held->Check == nullptr;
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
