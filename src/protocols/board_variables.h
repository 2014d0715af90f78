#pragma once

#include "uefi/types.h"

namespace tavrel {

// Of the variables in which the board's features keep what the user has made: favorites, profiles, keys.
inline constexpr Guid BoardVendorVariableGuid = "8F132913-6907-4192-A227-6CBCD7A50E6C"_guid;

}  // namespace tavrel
