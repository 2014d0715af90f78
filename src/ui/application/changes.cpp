#include "ui/application/changes.h"

#include "base/format.h"
#include "core/browser/all_values.h"
#include "core/browser/form_submit.h"
#include "core/forms/live_formset.h"
#include "core/hii/strings.h"
#include "core/hooks/hooks.h"
#include "core/setup_run.h"
#include "core/variables/cache.h"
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

// It comes once the drivers have had the save, which the user waited for.
void ShowSaveFailure(StringView message) { std::ignore = ShowOutcomeBox(ProgramString(Str::Error), message); }

// The stored part takes effect only after a reset, which leaving setup therefore brings about whatever the user
// chooses then: otherwise the changes seem gone, and yet apply at the next boot.
void TakePartialSave(const SaveOutcome& outcome) {
  if (!outcome.StoredSome) return;
  gChangesSaved = true;
  gResetRequired = true;
}

// Which edits a failed save did not store, and why. A store that kept its old values leaves the page showing them,
// so the user must learn which edits are gone; where nothing was stored, all of them are still there, which needs
// no list unless the box also speaks of others.
String DescribeFailedSave(const SaveOutcome& outcome, std::span<const PageNumber> pages, VariableChoice variables,
                          bool besideOthers) {
  const String unstored = DescribeUnstoredChanges(pages, variables).ValueOr({});
  if (outcome.StoredSome) return Format(ProgramString(Str::SavedInPart), outcome.Error, unstored.View()).ValueOr({});
  if (outcome.Dropped || (besideOthers && !unstored.empty()))
    return Format(ProgramString(Str::NotStored), outcome.Error, unstored.View()).ValueOr({});
  return Format(ProgramString(Str::SaveFailed), outcome.Error).ValueOr({});
}

void ReportNotSaved(Status error) { ShowSaveFailure(Format(ProgramString(Str::SaveFailed), error).ValueOr({})); }

// One box for the whole save, once the drivers have had it: the edits that the check held back and why, then those that
// a store refused.
void ShowHeldBack(const ControlRecord& check, const SaveOutcome& outcome, std::span<const bool> heldBack) {
  if (!IsError(outcome.Error) && !outcome.StoredSome) {
    std::ignore = ShowOutcomeBox(ProgramString(Str::SubmitError), CheckMessage(check));
    return;
  }
  const String held = DescribeUnstoredChanges({}, {heldBack, true}).ValueOr({});
  if (!IsError(outcome.Error)) {
    const String message =
        Format(ProgramString(Str::SavedWithoutFormset), CheckMessage(check), held.View()).ValueOr({});
    std::ignore = ShowOutcomeBox(ProgramString(Str::SubmitError), message);
    return;
  }
  TakePartialSave(outcome);
  const String first = Format(ProgramString(Str::HeldBackChanges), CheckMessage(check), held.View()).ValueOr({});
  const String second = DescribeFailedSave(outcome, {}, {heldBack, false}, true);
  ShowSaveFailure(Format(u"%s\r\n\r\n%s", first.View(), second.View()).ValueOr({}));
}

}  // namespace

void ReportFailedSave(const SaveOutcome& outcome, std::span<const PageNumber> pages) {
  TakePartialSave(outcome);
  ShowSaveFailure(DescribeFailedSave(outcome, pages, {}, false));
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

// Whatever the members of the hook set, the board's own defaults among them, counts as the defaults'.
void RequestDefaults(const VariableCache& defaults, const MessageBoxRecord& question) {
  const DefaultsLoad loading;
  CallHook(LoadDefaultsHook, defaults, question);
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
  if (held->Check != nullptr) {
    ShowHeldBack(*held->Check, outcome, held->Variables);
  } else if (IsError(outcome.Error)) {
    ReportFailedSave(outcome);
  }
  if (IsError(outcome.Error)) return false;
  gChangesSaved |= held->Check == nullptr || outcome.StoredSome;
  return held->Check == nullptr;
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
