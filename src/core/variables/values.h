// The values of questions. Controls see the language as a position in the language table, and an order list one
// position at a time; these functions convert.
#pragma once

#include "core/variables/cache.h"

namespace tavrel {

Status GetControlValue(VariableIndex index, size_t offset, MutableByteSpan value);
Status GetControlDefaultValue(VariableIndex index, size_t offset, MutableByteSpan value);
// A new language is stored at once; everything else waits in the working cache.
Status SetControlValue(VariableIndex index, size_t offset, ByteSpan value);

// The same for values of up to eight bytes.
Result<uint64_t> GetControlNumber(VariableIndex index, size_t offset, size_t width);
Status SetControlNumber(VariableIndex index, size_t offset, size_t width, uint64_t value);

// Writes bytes that are already in the cache's own form, such as a whole order list.
Status SetCachedBytes(VariableIndex index, size_t offset, ByteSpan value);

}  // namespace tavrel
