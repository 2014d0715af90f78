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
// Afterwards the working cache holds what storage holds, and so do the defaults wherever no default is given. The
// value may be that cache entry itself.
[[nodiscard]] Status WriteSetupVariable(VariableIndex index, ByteSpan value);
// The same for a value that storage holds now by other means, such as a write that reported a failure and yet stored
// it.
void NoteStoredValue(VariableIndex index, ByteSpan value);

// Changing one position of an order moves the others, so an order is only ever stored or reloaded whole.
bool IsOrderList(VariableIndex index);
// Stores the working cache's entry, which is not in the stored form.
[[nodiscard]] Status SaveOrderList(VariableIndex index);

}  // namespace tavrel
