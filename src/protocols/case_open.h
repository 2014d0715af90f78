#pragma once

#include "protocols/setup_variable.h"

namespace tavrel {

// One byte each. While Setup.CaseOpenWarning is on, either stops POST with a warning unless it is zero or missing.
// Clearing them is the board's business.
inline constexpr VariableName CaseOpenStatusName{u"CaseOpenStatus", SetupVariableGuid};
inline constexpr VariableName CaseOpenStoredName{u"CaseOpenStoreSetup", SetupVariableGuid};

}  // namespace tavrel
