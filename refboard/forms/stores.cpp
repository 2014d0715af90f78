#include "refboard/forms/stores.h"

#include "protocols/default_stores.h"

namespace tavrel::refboard {

Status CreateMissingStores() {
  for (const ServedStore& store : ServedStores) {
    if (!store.Defaults.empty()) TRY(SetVariable(store.Variable, store.Attributes, TRY(ReadStore(store))));
  }
  TRY(SetVariable(StdDefaultsVariable, uefi::VariableAttribute::Persistent, StandardDefaults));
  return SetVariable(MfgDefaultsVariable, uefi::VariableAttribute::Persistent, ManufacturingDefaults);
}

Result<Buffer> ReadStore(const ServedStore& store) {
  auto value = TRY(Buffer::WithSize(store.Size));
  CopyBytes(value, store.Defaults);
  // Any other failure must not pass for a missing variable, or the defaults would be written over the settings.
  if (const auto stored = GetVariableAlloc(store.Variable); stored.Error() != Status::NotFound) {
    TRY(stored.Error());
    CopyBytes(value, *stored);
  }
  return value;
}

Result<SetupVariable> ReadSetup() { return ReadAt<SetupVariable>(TRY(ReadStore(ServedStores.front()))); }

}  // namespace tavrel::refboard
