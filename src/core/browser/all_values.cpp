#include "core/browser/all_values.h"

#include "base/protocol.h"
#include "base/scope.h"
#include "core/browser/callbacks.h"
#include "core/browser/working_copy.h"
#include "core/dynamic/boot_lists.h"
#include "core/dynamic/security_drives.h"
#include "core/expressions/conditions.h"
#include "core/forms/question.h"
#include "core/hii/strings.h"
#include "core/hooks/hooks.h"
#include "core/setup_run.h"
#include "core/variables/order_lists.h"
#include "core/variables/question_value.h"
#include "core/variables/storage.h"
#include "protocols/password_variable.h"
#include "protocols/post_signals.h"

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

// Without a stored value to compare with, the entry has started from its default.
bool HoldsEdits(VariableIndex index) {
  const auto stored = ReadSetupVariableIfPresent(index);
  if (!stored || (stored->empty() && index >= gStdDefaultCache.size())) return true;
  return !SameBytes(stored->empty() ? gStdDefaultCache[index] : *stored, gVariableCache[index]);
}

// Whether the variable holds edits that a save has still to store.
bool IsPending(VariableIndex index) {
  return !gVariableCache[index].empty() && IsWrittenBack(index) && DiffersFromRead(index);
}

// Whether its bytes in the working cache differ from those that were read.
bool HoldsUnstoredChange(const ControlRecord& control) {
  const VariableIndex index = control.Variable;
  if (!control.Question || index >= gVariableCache.size() || !IsPending(index)) return false;
  const size_t offset = GetQuestionVarOffset(control);
  const size_t width = GetQuestionStorageWidth(control.Question);
  const auto now = Slice(gVariableCache[index], offset, width);
  if (width == 0 || !now) return false;
  const Buffer* read = ReadValueOf(index);
  return read == nullptr || !SameBytes(Slice(*read, offset, width).ValueOr({}), *now);
}

// Each text once, in the order found.
Status AddOnce(List<String>& texts, StringView text) {
  if (text.empty() || std::ranges::any_of(texts, [&](const String& known) { return known == text; }))
    return Status::Success;
  return texts.Append(TRY(String::From(text)));
}

Result<String> JoinLines(const List<String>& lines) {
  String joined;
  for (const String& line : lines) {
    if (!joined.empty()) TRY(joined.Append(u"\r\n"));
    TRY(joined.Append(line));
  }
  return joined;
}

Status StoreCacheEntry(VariableIndex index) {
  if (IsOrderList(index)) return SaveOrderList(index);
  const Status status = WriteSetupVariable(index, gVariableCache[index]);
  // Some drivers refuse every write to a store that they only show. That loses nothing, and must not block the save.
  return IsError(status) && HoldsEdits(index) ? status : Status::Success;
}

}  // namespace

void SaveOutcome::Note(VariableIndex index, Status status) {
  if (!IsError(Error)) Error = status;
  // An order list is several variables, of which some may have been written before one failed.
  StoredSome |= !IsError(status) || IsOrderList(index);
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

SaveOutcome StoreAllValues() {
  if (gResetRequired) MarkResetPending(true);
  SaveOutcome outcome;
  bool bootOrderStored = false;
  for (VariableIndex index = 0; index < gVariableCache.size(); ++index) {
    // The legacy groups are laid out along BootOrder, and so follow it when it changes.
    const bool follows = index == FixedVariable::LegacyDevOrder && bootOrderStored && !gVariableCache[index].empty();
    if (!IsPending(index) && !follows) continue;
    outcome.Note(index, StoreCacheEntry(index));
    bootOrderStored |= index == FixedVariable::BootOrder;
  }
  if (!outcome.StoredSome && IsError(outcome.Error)) return outcome;
  // From now on there is nothing older to go back to.
  gEntryLanguageValue = CopyCacheEntry(FixedVariable::Language).ValueOr({});
  CallHook(ChangesSavedHook);
  SignalProtocolEvent(SetupChangesSavedEventGuid);
  return outcome;
}

Result<String> DescribeUnstoredChanges(std::span<const PageNumber> pages) {
  List<String> lines;
  List<bool> shown;
  TRY(shown.Resize(gVariableCache.size()));
  for (const PageRecord& page : gPageList) {
    if (page.Hii == nullptr || (!pages.empty() && std::ranges::count(pages, page.Number) == 0)) continue;
    for (const ControlRecord& control : page.Controls) {
      if (!HoldsUnstoredChange(control)) continue;
      TRY(AddOnce(lines, GetHiiStringSafe(control.Hii, control.Prompt)));
      shown[control.Variable] = true;
    }
  }
  if (!pages.empty()) return JoinLines(lines);
  // A change that no question shows, which a driver or the board has made.
  for (VariableIndex index = 0; index < gVariableCache.size(); ++index) {
    if (!shown[index] && IsPending(index)) TRY(AddOnce(lines, FieldText(gVariableList[index].Name)));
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
