// Where the variables of setup really live: in UEFI variables, or with the driver that published their form.
#pragma once

#include "core/setup_data/tables.h"

namespace tavrel {

// Whether it is a plain UEFI variable, which we read and write ourselves.
bool IsBrowserHandledVariable(VariableIndex index);

Result<Buffer> ReadSetupVariable(VariableIndex index);
// No bytes for a variable that cannot be read. Lack of memory is still an error: taken for a missing variable, it
// would let defaults replace the user's settings.
Result<Buffer> ReadSetupVariableIfPresent(VariableIndex index);

// Whether storing it does anything: some variables live in the working cache only, others are never written back.
bool IsWrittenBack(VariableIndex index);

// What a write came to, judged by what storage holds afterwards rather than by what the store answered.
struct StoreResult {
  StoreResult() = default;
  // A bare status converts, as a failure that stored nothing.
  StoreResult(Status error, bool keptSome = false) : Error{error}, KeptSome{keptSome} {}

  // Aborted for a store that took the write and kept its old value; otherwise the store's own answer, or Success
  // when storage holds every edit that was written, whatever the store answered.
  Status Error = Status::Success;
  bool KeptSome = false;  // Storage holds some of the edits that were written.
};
// Every write of a variable goes this way: write, read back, compare. What storage holds then counts as read. After a
// success the working entry shows it; after a failure it keeps the edits, of which those not kept stay to be stored.
// Bytes that were written as edits and not kept are remembered for WasNotKept, unless only loading defaults set them
// and another driver's store took the write: what it keeps there is its own value, which the entry takes. The value
// may be that cache entry itself.
[[nodiscard]] StoreResult StoreSetupVariable(VariableIndex index, ByteSpan value);
// StoreSetupVariable for a caller that needs only the status.
[[nodiscard]] Status WriteSetupVariable(VariableIndex index, ByteSpan value);

// Whether the last writes left any of those bytes as their store had them, though they were edits. A save starts
// from nothing with ForgetNotKept.
bool WasNotKept(VariableIndex index, size_t offset, size_t width);
void ForgetNotKept();

// Changing one position of an order moves the others, so an order is only ever stored or reloaded whole.
bool IsOrderList(VariableIndex index);
// Stores the working cache's entry, which is not in the stored form, and reads it back as StoreSetupVariable does.
[[nodiscard]] StoreResult SaveOrderList(VariableIndex index);

}  // namespace tavrel
