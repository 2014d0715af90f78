#include "core/browser/all_values.h"

#include "base/format.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "core/browser/callbacks.h"
#include "core/browser/working_copy.h"
#include "core/dynamic/boot_lists.h"
#include "core/dynamic/security_drives.h"
#include "core/expressions/conditions.h"
#include "core/forms/formset_names.h"
#include "core/forms/live_formset.h"
#include "core/forms/question.h"
#include "core/hii/strings.h"
#include "core/hooks/hooks.h"
#include "core/setup_run.h"
#include "core/variables/order_lists.h"
#include "core/variables/question_value.h"
#include "core/variables/storage.h"
#include "protocols/password_variable.h"
#include "protocols/post_signals.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

using uefi::BrowserAction;

constexpr uint32_t ResetMarkerStoreId = 0xF017;

// Settings that defaults must not undo, and the counts that setup keeps for its lists.
constexpr VariableIndex KeptVariables[] = {
    FixedVariable::Language,          FixedVariable::UserDefaults,     FixedVariable::DriveSecurity,
    FixedVariable::AddBootOption,     FixedVariable::DeleteBootOption, 13,
    FixedVariable::LegacyDeviceCount, FixedVariable::AddDriverOption,  FixedVariable::DeleteDriverOption};

// It shares its variable with the passwords, which defaults never touch.
void CopyQuietBootDefault(ByteSpan defaults) {
  constexpr size_t Offset = offsetof(PasswordVariable, QuietBoot);
  if (const auto flag = Slice(defaults, Offset, 1))
    WriteCacheEntry(gVariableCache, FixedVariable::Passwords, Offset, *flag);
}

Status TakeDefaultOrder(VariableIndex index, ByteSpan order) {
  gVariableCache[index] =
      TRY(index == FixedVariable::LegacyDevOrder ? SortLegacyDevOrderByBootOrder(order) : Buffer::CopyOf(order));
  return Status::Success;
}

size_t WholeValueWidth(const ControlRecord& control) {
  return control.Question.Is(ifr::Op::OrderedList) ? control.DefaultWidth : GetQuestionValueWidth(control.Question);
}

// Answers whether the question has taken it.
bool CopyDefault(const ControlRecord& control, const VariableCache& defaults) {
  const VariableIndex index = control.Variable;
  const size_t offset = GetQuestionVarOffset(control);
  const size_t width = WholeValueWidth(control);
  if (index >= defaults.size() || width == 0 || std::ranges::count(KeptVariables, index) != 0) return false;
  const auto value = Slice(defaults[index], offset, width);
  if (!value) return false;

  switch (index) {
    case FixedVariable::Passwords: CopyQuietBootDefault(defaults[index]); return false;
    case FixedVariable::BootOrder:
    case FixedVariable::LegacyDevOrder:
    case FixedVariable::DriverOrder: return !IsError(TakeDefaultOrder(index, defaults[index]));
    default: return !IsError(WriteCacheEntry(gVariableCache, index, offset, *value));
  }
}

void LoadQuestionDefault(const ControlRecord& control, const VariableCache& defaults) {
  const bool hasCallback = control.Flags.Has(ControlFlag::Callback);
  const bool driverDidIt =
      hasCallback && InvokeQuestionCallback(control, BrowserAction::DefaultStandard) != Status::Unsupported;
  if (control.Flags.Has(ControlFlag::DefaultByExpression)) {
    const auto value = EvaluateQuestionDefault(control);
    if (!value) return;
    SetQuestionValue(control, *value);
    WriteCacheEntry(gStdDefaultCache, control.Variable, GetQuestionVarOffset(control), *value);
  } else if (!driverDidIt) {
    // A driver that hears of a change checks the value, and may well complain of an empty one that nobody touched.
    const Buffer before = hasCallback ? GetQuestionValue(control).ValueOr({}) : Buffer{};
    if (CopyDefault(control, defaults) && hasCallback && !SameBytes(before, GetQuestionValue(control).ValueOr({}))) {
      InvokeQuestionCallback(control, BrowserAction::Changed);
    }
  }
}

// Whether the variable holds edits that a save has still to store.
bool IsPending(VariableIndex index) {
  return !gVariableCache[index].empty() && IsWrittenBack(index) && DiffersFromRead(index);
}

bool HoldsUnstoredChange(const ControlRecord& control) {
  return control.Variable < gVariableCache.size() && IsPending(control.Variable) && IsQuestionEdited(control);
}

// Whether the last save wrote the question's value and its store did not keep it.
bool QuestionWasNotKept(const ControlRecord& control) {
  return WasNotKept(control.Variable, GetQuestionVarOffset(control), GetQuestionStorageWidth(control.Question));
}

// One line of the changes not stored: the same prompt in two form sets is two lines, also of one package list.
struct UnstoredLine {
  const PageHeader* Page;  // Of the form set that it belongs to, if any.
  String Text;
};

bool SameFormset(const PageHeader* a, const PageHeader* b) {
  if (a == nullptr || b == nullptr) return a == b;
  const PageIdRecord* first = GetPageId(*a);
  const PageIdRecord* second = GetPageId(*b);
  const bool sameId = first == nullptr || second == nullptr ? first == second : first->Formset == second->Formset;
  return a->Hii == b->Hii && sameId;
}

// Another maker's form set is named on its line; the board's own settings need none.
bool IsNamed(const PageHeader& page) {
  const LiveFormset* formset = page.Hii == OwnPackageMarker() ? nullptr : FindLiveFormset(page.Hii);
  return formset != nullptr && formset->Source != PageSource::Section;
}

Status AddOnce(List<UnstoredLine>& lines, const PageHeader* page, StringView text) {
  text = WithoutPadding(text);
  const auto known = [&](const UnstoredLine& line) { return SameFormset(line.Page, page) && line.Text == text; };
  if (text.empty() || std::ranges::any_of(lines, known)) return Status::Success;
  return lines.Append({page, TRY(String::From(text))});
}

// A variable that no question shows belongs to the first form set whose questions use it, or else to the first of its
// package list.
const PageHeader* PageOfVariable(VariableIndex index) {
  const HiiHandle hii = gVariableList[index].Hii;
  const PageRecord* first = nullptr;
  for (const PageRecord& page : gPageList) {
    if (hii == nullptr || page.Hii != hii) continue;
    const auto uses = [index](const ControlRecord& control) { return control.Question && control.Variable == index; };
    if (std::ranges::any_of(page.Controls, uses)) return &page;
    if (first == nullptr) first = &page;
  }
  return first;
}

Result<String> JoinLines(const List<UnstoredLine>& lines) {
  String joined;
  for (const UnstoredLine& line : lines) {
    if (!joined.empty()) TRY(joined.Append(u"\r\n"));
    const String title = line.Page != nullptr && IsNamed(*line.Page) ? TRY(GetFormsetName(*line.Page)) : String{};
    if (title.empty()) {
      TRY(joined.Append(line.Text));
    } else {
      TRY(joined.Append(TRY(Format(ProgramString(Str::UnstoredChangeOf), title.View(), line.Text.View()))));
    }
  }
  return joined;
}

StoreResult StoreCacheEntry(VariableIndex index) {
  if (IsOrderList(index)) return SaveOrderList(index);
  // A driver may have committed its settings itself since they were read; an older copy must not go over them.
  if (DriverMayHaveCommitted(index)) {
    if (const auto stored = ReadSetupVariable(index)) CatchUpWithStorage(index, *stored);
    if (!DiffersFromRead(index)) return {Status::Success};
  }
  return StoreSetupVariable(index, gVariableCache[index]);
}

}  // namespace

void SaveOutcome::Note(const StoreResult& result) {
  if (!IsError(Error)) Error = result.Error;
  StoredSome |= !IsError(result.Error) || result.KeptSome;
  Dropped |= result.Error == Status::Aborted;
}

void RestoreEntryLanguage() {
  if (!gEntryLanguageValue.empty()) std::ignore = WriteSetupVariable(FixedVariable::Language, gEntryLanguageValue);
}

void ReloadAllValues() {
  LoadVariableCache();
  PublishLegacyDeviceCount();
  std::ignore = PublishDriveSecurityStatus();
  RestoreEntryLanguage();
  CallHook(ChangesDiscardedHook);
  InvokeAllCallbacks(BrowserAction::Retrieve);
}

void LoadDefaults(const VariableCache& defaults) {
  for (const PageRecord& page : gPageList) {
    if (page.Hii == nullptr) continue;
    for (const ControlRecord& control : page.Controls) {
      if (control.Question) LoadQuestionDefault(control, defaults);
    }
  }
}

void AnnounceAllValues() {
  const ScopedValue readOnly{gBrowserWritesAllowed, false};
  for (const PageRecord& page : gPageList) {
    if (page.Hii == nullptr) continue;
    for (const ControlRecord& control : page.Controls) {
      if (!control.Question || !control.Flags.Has(ControlFlag::Callback) || control.DefaultWidth == 0) continue;
      if (WholeValueWidth(control) != 0) InvokeQuestionCallback(control, BrowserAction::Changed);
    }
  }
}

SaveOutcome StoreAllValues(std::span<const bool> heldBack) {
  if (gResetRequired) MarkResetPending(true);
  ForgetNotKept();
  SaveOutcome outcome;
  bool bootOrderStored = false;
  for (VariableIndex index = 0; index < gVariableCache.size(); ++index) {
    // The legacy groups are laid out along BootOrder, and so follow it when it changes.
    const bool follows = index == FixedVariable::LegacyDevOrder && bootOrderStored && !gVariableCache[index].empty();
    if ((!IsPending(index) && !follows) || (index < heldBack.size() && heldBack[index])) continue;
    outcome.Note(StoreCacheEntry(index));
    bootOrderStored |= index == FixedVariable::BootOrder;
  }
  // With every edit held back nothing was saved, which is no save to tell the board of.
  const bool heldAll = std::ranges::count(heldBack, true) != 0 && !outcome.StoredSome;
  if ((!outcome.StoredSome && IsError(outcome.Error)) || heldAll) return outcome;
  // From now on there is nothing older to go back to.
  gEntryLanguageValue = CopyCacheEntry(FixedVariable::Language).ValueOr({});
  CallHook(ChangesSavedHook);
  SignalProtocolEvent(SetupChangesSavedEventGuid);
  return outcome;
}

bool FormsetHoldsEdits(HiiHandle hii) {
  for (const PageRecord& page : gPageList) {
    if (page.Hii == hii && std::ranges::any_of(page.Controls, HoldsUnstoredChange)) return true;
  }
  for (VariableIndex index = 0; index < gVariableCache.size(); ++index) {
    if (gVariableList[index].Hii == hii && IsPending(index)) return true;
  }
  return false;
}

Status MarkFormsetVariables(HiiHandle hii, List<bool>& marks) {
  if (marks.size() < gVariableCache.size()) TRY(marks.Resize(gVariableCache.size()));
  for (const PageRecord& page : gPageList) {
    if (page.Hii != hii) continue;
    for (const ControlRecord& control : page.Controls) {
      if (control.Question && control.Variable < marks.size()) marks[control.Variable] = true;
    }
  }
  for (VariableIndex index = 0; index < gVariableCache.size(); ++index) marks[index] |= gVariableList[index].Hii == hii;
  return Status::Success;
}

Result<String> DescribeUnstoredChanges(std::span<const PageNumber> pages, VariableChoice variables) {
  List<UnstoredLine> lines;
  List<bool> shown;
  TRY(shown.Resize(gVariableCache.size()));
  for (const PageRecord& page : gPageList) {
    if (page.Hii == nullptr || (!pages.empty() && std::ranges::count(pages, page.Number) == 0)) continue;
    for (const ControlRecord& control : page.Controls) {
      if (!HoldsUnstoredChange(control) && (!control.Question || !QuestionWasNotKept(control))) continue;
      if (!variables.Holds(control.Variable)) continue;
      TRY(AddOnce(lines, &page, GetHiiStringSafe(control.Hii, control.Prompt)));
      shown[control.Variable] = true;
    }
  }
  if (!pages.empty()) return JoinLines(lines);
  // A change that no question shows, which a driver or the board has made.
  for (VariableIndex index = 0; index < gVariableCache.size(); ++index) {
    if (!shown[index] && IsPending(index) && variables.Holds(index))
      TRY(AddOnce(lines, PageOfVariable(index), FieldText(gVariableList[index].Name)));
  }
  return JoinLines(lines);
}

void MarkResetPending(bool pending) {
  const auto marker = FindVariableByVarStoreId(ResetMarkerStoreId);
  if (!marker) return;
  // A missing marker says no reset is pending as well as a 0 does, and making one would be a change to store.
  if (!pending && (*marker >= gVariableCache.size() || gVariableCache[*marker].empty())) return;
  SetControlNumber(*marker, 0, sizeof(uint16_t), pending);
}

}  // namespace tavrel
