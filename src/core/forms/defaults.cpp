#include "core/forms/defaults.h"

#include "core/expressions/conditions.h"
#include "core/forms/nvar_store.h"
#include "core/forms/question.h"
#include "core/hii/strings.h"
#include "core/hooks/hooks.h"
#include "core/variables/legacy_order.h"
#include "core/variables/storage.h"
#include "core/variables/values.h"
#include "protocols/default_stores.h"
#include "protocols/password_variable.h"

namespace tavrel {
namespace {

// A reset button with this id also makes computed defaults the standard ones.
constexpr uint16_t StickyDefaultId = 1;

enum class DefaultKind : uint8_t { Standard, Manufacturing };

// A value that is merely absent is an empty one; only a lack of memory is an error.
Result<Buffer> OrEmpty(Result<Buffer> value) {
  if (value || value.Error() == Status::OutOfResources) return value;
  return Buffer{};
}

// A default as it goes into the question's variable: never wider than the question, and for a string the text in
// place of its id. Empty for what has no value, such as a link.
Result<Buffer> StorableDefault(const ControlRecord& control, ByteSpan given) {
  const size_t width = GetQuestionStorageWidth(control.Question);
  if (!control.Question.Is(ifr::Op::String) || given.size() != sizeof(StringId)) {
    return Buffer::CopyOf(given.first(std::min(width, given.size())));
  }
  Buffer value = TRY(Buffer::WithSize(width));
  CopyBytes(value, BytesOfAll(GetHiiStringSafe(control.Hii, ReadPadded<StringId>(given)).View()));
  return value;
}

Status WriteDefault(VariableCache& cache, const PageControl& control, DefaultKind kind) {
  const Buffer& given = kind == DefaultKind::Standard ? control.StandardDefault : control.ManufacturingDefault;
  const Buffer value = TRY(StorableDefault(control, given));
  if (value.empty() || control.Variable >= cache.size()) return Status::Success;
  return WriteCacheEntry(cache, control.Variable, GetQuestionVarOffset(control), value);
}

// The language and the order lists are not stored the way their questions see them.
bool TakesFormDefaults(VariableIndex index) {
  return index != FixedVariable::Language && index != FixedVariable::BootOrder &&
         index != FixedVariable::LegacyDevOrder;
}

Status LoadPageDefaultsIntoCaches(const PageRecord& page) {
  for (const PageControl& control : page.Controls) {
    if (!TakesFormDefaults(control.Variable)) continue;
    TRY(WriteDefault(gMfgDefaultCache, control, DefaultKind::Manufacturing));
    TRY(WriteDefault(gStdDefaultCache, control, DefaultKind::Standard));
  }
  return Status::Success;
}

// What no default covers stays as it is stored.
Status StartFromStoredValue(VariableIndex index) {
  gStdDefaultCache[index] = TRY(ReadSetupVariableIfPresent(index));
  gMfgDefaultCache[index] = TRY(Buffer::CopyOf(gStdDefaultCache[index]));
  return Status::Success;
}

Status OverlayDefaultStoreVariable(VariableIndex index, ByteSpan image, Buffer& entry) {
  const VariableRecord& variable = gVariableList[index];
  const ByteSpan found = GetNvarVariable(image, FieldText(variable.Name), variable.Vendor).ValueOr({});
  const bool keepPasswords =
      index == FixedVariable::Passwords && std::min(found.size(), entry.size()) >= sizeof(PasswordVariable);
  const size_t kept = keepPasswords ? offsetof(PasswordVariable, QuietBoot) : 0;
  if (entry.size() < found.size()) TRY(entry.Resize(found.size()));
  CopyBytes(MutableByteSpan{entry}.subspan(kept), found.subspan(kept));
  return Status::Success;
}

Status OverlayDefaultStore(const VariableName& store, VariableCache& cache) {
  const Buffer image = TRY(OrEmpty(GetVariableAlloc(store)));
  for (VariableIndex index = 0; index < cache.size(); ++index) {
    TRY(OverlayDefaultStoreVariable(index, image, cache[index]));
  }
  return Status::Success;
}

// One variable's default, built over that value as LoadDefaultsFromStore builds them over the stored values.
Result<Buffer> BuildDefault(VariableIndex index, ByteSpan stored, DefaultKind kind) {
  VariableCache built = TRY(VariableCache::WithSize(index + 1));
  built[index] = TRY(Buffer::CopyOf(stored));
  for (const PageRecord& page : gPageList) {
    if (page.Hii == nullptr || !TakesFormDefaults(index)) continue;
    for (const PageControl& control : page.Controls) {
      if (control.Variable == index) TRY(WriteDefault(built, control, kind));
    }
  }
  const Buffer image =
      TRY(OrEmpty(GetVariableAlloc(kind == DefaultKind::Standard ? StdDefaultsVariable : MfgDefaultsVariable)));
  TRY(OverlayDefaultStoreVariable(index, image, built[index]));
  return std::move(built[index]);
}

// The order lists take their standard defaults from variables of their own, and have no manufacturing defaults.
Status LoadDefaultOrder(VariableIndex index, const VariableName& source) {
  if (index >= gVariableList.size()) return Status::Success;
  Buffer order = TRY(OrEmpty(GetVariableAlloc(source)));
  if (index == FixedVariable::LegacyDevOrder) order = TRY(OrEmpty(ReorderDefaultLegacyDevOrder(order)));
  gStdDefaultCache[index] = std::move(order);
  gMfgDefaultCache[index].Clear();
  return Status::Success;
}

Status ResetToStoreValue(const PageControl& control, uint16_t defaultId) {
  const uint16_t offset = GetQuestionVarOffset(control);
  for (const DefaultStoreValue& store : control.StoreDefaults) {
    if (store.DefaultId != defaultId) continue;
    const Buffer value = TRY(StorableDefault(control, store.Value));
    if (!value.empty()) TRY(SetControlValue(control.Variable, offset, value));
  }
  if (!control.Flags.Has(ControlFlag::DefaultByExpression) || GetQuestionStorageWidth(control.Question) == 0) {
    return Status::Success;
  }
  const Buffer computed = TRY(EvaluateQuestionDefault(control));
  if (defaultId == StickyDefaultId) TRY(WriteCacheEntry(gStdDefaultCache, control.Variable, offset, computed));
  return SetControlValue(control.Variable, offset, computed);
}

}  // namespace

Status LoadDefaultsFromStore() {
  gStdDefaultCache = TRY(VariableCache::WithSize(gVariableList.size()));
  gMfgDefaultCache = TRY(VariableCache::WithSize(gVariableList.size()));
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) TRY(StartFromStoredValue(index));
  for (const PageRecord& page : gPageList) {
    if (page.Hii != nullptr) TRY(LoadPageDefaultsIntoCaches(page));
  }
  TRY(OverlayDefaultStore(StdDefaultsVariable, gStdDefaultCache));
  return OverlayDefaultStore(MfgDefaultsVariable, gMfgDefaultCache);
}

Status LoadDefaultCaches() {
  TRY(LoadDefaultsFromStore());
  gEntryLanguageValue = TRY(ReadSetupVariableIfPresent(FixedVariable::Language));
  TRY(LoadDefaultOrder(FixedVariable::BootOrder, DefaultBootOrderVariable));
  TRY(LoadDefaultOrder(FixedVariable::DriverOrder, DefaultDriverOrderVariable));
  TRY(LoadDefaultOrder(FixedVariable::LegacyDevOrder, DefaultLegacyDevOrderVariable));
  CallHook(DefaultCachesLoadedHook);
  return Status::Success;
}

Status LoadDefaultStoreValues(const ControlRecord& button, uint16_t defaultId) {
  const PageRecord* page = GetPageByNumber(button.Page);
  if (page == nullptr || page->Hii == nullptr) return Status::Unsupported;
  const DefaultsLoad loading;
  FirstError result;
  for (const PageControl& control : page->Controls) result.Note(ResetToStoreValue(control, defaultId));
  return result.Get();
}

Status FollowStoredValue(VariableIndex index, ByteSpan stored) {
  // The order lists have defaults of their own.
  if (index >= std::min(gStdDefaultCache.size(), gMfgDefaultCache.size()) || IsOrderList(index)) return Status::Success;
  Buffer standard = TRY(BuildDefault(index, stored, DefaultKind::Standard));
  gMfgDefaultCache[index] = TRY(BuildDefault(index, stored, DefaultKind::Manufacturing));
  gStdDefaultCache[index] = std::move(standard);
  return Status::Success;
}

Status LoadValuesOfChangedFormset(HiiHandle hii, size_t oldVariableCount) {
  const size_t count = std::min({gVariableCache.size(), gStdDefaultCache.size(), gMfgDefaultCache.size()});
  if (count == 0) return Status::Success;
  for (size_t index = oldVariableCount; index < count; ++index) {
    TRY(StartFromStoredValue(index));
    if (!gVariableList[index].Flags.Has(VariableFlag::CacheOnly)) {
      gVariableCache[index] = TRY(Buffer::CopyOf(gStdDefaultCache[index]));
    }
  }
  for (const PageRecord& page : gPageList) {
    if (page.Hii == hii) TRY(LoadPageDefaultsIntoCaches(page));
  }
  // As on entering setup, a variable that storage does not have starts from its defaults.
  for (size_t index = oldVariableCount; index < count; ++index) {
    if (gVariableCache[index].empty()) gVariableCache[index] = TRY(Buffer::CopyOf(gStdDefaultCache[index]));
    RememberReadValue(index);
  }
  return Status::Success;
}

}  // namespace tavrel
