// Images of NVAR records with the default values of the board's variables. They hold over the forms' own defaults.
#pragma once

#include "base/variable.h"

namespace tavrel {

inline constexpr Guid DefaultStoreVendor = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;
inline constexpr VariableName StdDefaultsVariable{u"StdDefaults", DefaultStoreVendor};
inline constexpr VariableName MfgDefaultsVariable{u"MfgDefaults", DefaultStoreVendor};

}  // namespace tavrel
