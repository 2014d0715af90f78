#include "core/forms/var_stores.h"

#include "core/forms/question.h"
#include "core/forms/unrecoverable_error.h"
#include "core/hii/strings.h"
#include "core/setup_data/tables.h"
#include "core/variables/storage.h"

namespace tavrel {
namespace {

constexpr size_t VariableLimit = 300;

// The flags that say what kind of store a variable is; the others are the board's to set.
constexpr VariableFlags StoreKinds{VariableFlag::EfiStore, VariableFlag::NameValueStore};

bool IsNameValue(const VariableRecord& variable) { return variable.Flags.Has(VariableFlag::NameValueStore); }

Result<VariableIndex> AppendVariableRecord(const VariableRecord& variable) {
  TRY(gVariableList.Append(variable));
  if (gVariableList.size() == VariableLimit) ShowUnrecoverableError(u"Reached Tavrel Maximum supported variables");
  return gVariableList.size() - 1;
}

template <typename Layout>
Result<VariableRecord> ReadNamedStore(Opcode declaration) {
  const auto fields = declaration.As<Layout>();
  VariableRecord variable{.Vendor = fields.Vendor, .VarStoreId = fields.VarStoreId, .Size = fields.Size};
  SetFieldText(variable.Name, TRY(Widen(AsciiFromBytes(declaration.Tail<Layout>()))));
  return variable;
}

Result<VariableRecord> ReadDeclaration(Opcode declaration) {
  if (declaration.Is(ifr::Op::VarStore)) return ReadNamedStore<ifr::VarStore>(declaration);
  if (declaration.Is(ifr::Op::VarStoreNameValue)) {
    const auto fields = declaration.As<ifr::VarStoreNameValue>();
    return VariableRecord{
        .Vendor = fields.Vendor, .VarStoreId = fields.VarStoreId, .Flags = VariableFlag::NameValueStore};
  }
  VariableRecord variable = TRY(ReadNamedStore<ifr::VarStoreEfi>(declaration));
  variable.Attributes = declaration.As<ifr::VarStoreEfi>().Attributes;
  variable.Flags = VariableFlag::EfiStore;
  return variable;
}

// Whether the record at the index stands for the declared store.
bool Matches(VariableIndex index, const VariableRecord& declared) {
  const VariableRecord& known = gVariableList[index];
  if (known.Vendor != declared.Vendor || IsNameValue(known) != IsNameValue(declared)) return false;
  if (IsNameValue(declared)) return known.Hii == declared.Hii || known.Hii == nullptr;
  if (FieldText(known.Name) != FieldText(declared.Name)) return false;
  return known.Hii == declared.Hii || index == FixedVariable::Setup || IsBrowserHandledVariable(index) ||
         (known.Hii == nullptr && known.Size == declared.Size);
}

void Claim(VariableRecord& known, const VariableRecord& declared) {
  if (!IsNameValue(declared)) {
    known.Size = declared.Size;
  } else if (known.Hii == nullptr) {
    known.Name = {};
  }
  known.Hii = declared.Hii;
  known.VarStoreId = declared.VarStoreId;
  known.Flags.Clear(StoreKinds);
  known.Flags.Set(declared.Flags);
}

Result<VariableIndex> FindOrAddVariable(const VariableRecord& declared) {
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (!Matches(index, declared)) continue;
    Claim(gVariableList[index], declared);
    return index;
  }
  return AppendVariableRecord(declared);
}

}  // namespace

Status EnsureSetupVariable(const Guid& formset) {
  const auto isSetup = [&](const VariableRecord& variable) {
    return variable.Vendor == formset && (FieldText(variable.Name) == u"Setup" || FieldText(variable.Name) == u"setup");
  };
  if (std::ranges::any_of(gVariableList, isSetup)) return Status::Success;
  return AppendVariableRecord(
             {.Vendor = formset, .Name = {u"Setup"}, .Attributes = uefi::VariableAttribute::Persistent})
      .Error();
}

Status UnstoredValues::Bind(ControlRecord& control) {
  if (!variable_) {
    variable_ = TRY(AppendVariableRecord(
        {.Name = {u"Unstored"}, .Flags = {VariableFlag::CacheOnly, VariableFlag::NeverWritten}, .Hii = control.Hii}));
  }
  const size_t width = GetQuestionStorageWidth(control.Question);
  const std::pair key{control.Id, width};
  const size_t place = std::ranges::lower_bound(sortedSlots_, key, {}, &Slot::IdAndWidth) - sortedSlots_.begin();
  if (place == sortedSlots_.size() || sortedSlots_[place].IdAndWidth != key) {
    uint16_t& size = gVariableList[*variable_].Size;
    if (size + width > UINT16_MAX) return Status::Unsupported;
    TRY(sortedSlots_.Insert(place, {key, size}));
    size += width;
  }
  control.Variable = *variable_;
  control.AssignedOffset = sortedSlots_[place].Offset;
  return Status::Success;
}

VarStores::VarStores(HiiHandle hii, UnstoredValues& unstored)
    : hii_{hii}, unstored_{unstored}, earlierVariables_{gVariableList.size()} {}

Status VarStores::AddVarStore(Opcode declaration) {
  VariableRecord declared = TRY(ReadDeclaration(declaration));
  declared.Hii = hii_;
  return stores_.Append({declared.VarStoreId, TRY(FindOrAddVariable(declared))});
}

Status VarStores::Bind(ControlRecord& control, bool inDriverFormset) {
  const Opcode question = control.Question;
  const uint16_t storeId = question.As<ifr::Question>().VarStoreId;
  const Store* store = FindIf(stores_, [storeId](const Store& candidate) { return candidate.Id == storeId; });
  if (store != nullptr && !question.Is(ifr::Op::Ref)) {
    if (!IsNameValue(gVariableList[store->Variable])) {
      control.Variable = store->Variable;
      return Status::Success;
    }
    if (const auto own = BindByName(question, store->Variable); own.Error() != Status::NotFound) {
      control.Variable = TRY(own);
      control.AssignedOffset = 0;
      return Status::Success;
    }
  }
  // Left at index 0, its value or its driver's BrowserCallback would write into the board's main variable.
  const bool callsDriver = inDriverFormset && control.Flags.Has(ControlFlag::Callback);
  return callsDriver || GetQuestionStorageWidth(question) != 0 ? unstored_.Bind(control) : Status::Success;
}

// Each question of a name/value store has a record of its own. Status::NotFound when the question has no name.
Result<VariableIndex> VarStores::BindByName(Opcode question, VariableIndex store) {
  const auto name = HiiGetString(hii_, question.As<ifr::Question>().VarStoreInfo);
  if (name.Error() == Status::OutOfResources) return name.Error();
  if (!name || name->empty()) return Status::NotFound;

  VariableRecord variable = gVariableList[store];
  SetFieldText(variable.Name, *name);
  variable.Size = std::min<size_t>(GetQuestionStorageWidth(question), UINT16_MAX);

  const auto take = [&](VariableIndex index) {
    gVariableList[index] = variable;
    return index;
  };
  if (FieldText(gVariableList[store].Name).empty()) return take(store);
  // When the forms are parsed again, the record of the last time may hold an edit.
  for (VariableIndex index = store; index < earlierVariables_; ++index) {
    const VariableRecord& known = gVariableList[index];
    if (known.Hii == hii_ && Matches(index, variable) && known.Name == variable.Name) return take(index);
  }
  return AppendVariableRecord(variable);
}

}  // namespace tavrel
