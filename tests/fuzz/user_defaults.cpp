/*
 * Restores user defaults from a store of arbitrary bytes into variables that start as zeros.
 * Accepted or refused, this must leave the store itself, the password bytes, the drive security
 * and the boot order as they were; Setup may change only when the restore is accepted.
 */
#include "core/variables/user_defaults.h"

#include <cstdlib>

#include "tests/support/support.h"

namespace {

using namespace tavrel;

// One byte more than the passwords take, so the variable that holds them also has a byte that may
// change.
constexpr size_t VariableSize = 33;
constexpr size_t PasswordBytes = 32;

// Variables without a name or a GUID, which any run of zeros names.
void LoadCache(ByteSpan store) {
  // Indexes run from zero up to and including BootOrder, hence the one added.
  gVariableList = *List<VariableRecord>::WithSize(FixedVariable::BootOrder + 1);
  gVariableCache = *VariableCache::WithSize(gVariableList.size());
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    gVariableList[index].Size = VariableSize;
    gVariableCache[index] =
        *(index == FixedVariable::UserDefaults ? Buffer::CopyOf(store) : Buffer::WithSize(VariableSize));
  }
}

bool IsZero(ByteSpan bytes) { return std::ranges::count(bytes, 0) == std::ssize(bytes); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sim::UsePoolOnly();
  const ByteSpan store{data, size};
  LoadCache(store);
  const bool refused = IsError(RestoreUserDefaults());

  const bool sound = SameBytes(gVariableCache[FixedVariable::UserDefaults], store) &&
                     IsZero(ByteSpan{gVariableCache[FixedVariable::Passwords]}.first(PasswordBytes)) &&
                     IsZero(gVariableCache[FixedVariable::DriveSecurity]) &&
                     IsZero(gVariableCache[FixedVariable::BootOrder]) &&
                     (!refused || IsZero(gVariableCache[FixedVariable::Setup]));
  if (!sound) std::abort();
  return 0;
}
