// What a profile holds: the working copies of the settings' variables, each behind its 32-bit size.
// The passwords have their place in it, but never travel.
#pragma once

#include "base/list.h"

namespace tavrel {

inline constexpr size_t LargestPackedSettings = UINT16_MAX;

// Status::BadBufferSize when they would be larger than that.
Result<Buffer> PackUserDefault();

// Into the working cache, and the drivers hear of the new values. Bytes behind the last variable are ignored.
// Status::NotFound, with nothing changed, unless every variable is there in the size that it has now.
[[nodiscard]] Status RestoreUserDefault(ByteSpan packed);

}  // namespace tavrel
