#include "core/forms/browser_data.h"

#include "base/scope.h"
#include "core/browser/callbacks.h"
#include "core/forms/defaults.h"
#include "core/forms/formsets.h"
#include "core/variables/storage.h"
#include "protocols/password_variable.h"

namespace tavrel {
namespace {

// Pads a password variable that is missing or too short. One that cannot be read is left alone.
Status CompletePasswordVariable() {
  constexpr VariableIndex Index = FixedVariable::Passwords;
  if (Index >= gVariableList.size()) return Status::Success;
  const auto stored = ReadSetupVariable(Index);
  if (stored ? stored->size() >= sizeof(PasswordVariable) : stored.Error() != Status::NotFound) return stored.Error();

  TRY(WriteSetupVariable(Index, BytesOf(ReadPadded<PasswordVariable>(gVariableCache[Index]))));
  ReloadCacheEntry(gStdDefaultCache, Index);
  ReloadCacheEntry(gMfgDefaultCache, Index);
  return Status::Success;
}

}  // namespace

Status LoadSetupBrowserData() {
  const ScopeExit releaseSnapshot{ReleaseVariableSnapshot};
  TRY(ParseAllFormsets());
  InvokeAllCallbacks(uefi::BrowserAction::FormOpen);
  TRY(LoadDefaultCaches());
  TRY(LoadVariableCache(&gStdDefaultCache));
  InvokeAllCallbacks(uefi::BrowserAction::Retrieve);
  return CompletePasswordVariable();
}

}  // namespace tavrel
