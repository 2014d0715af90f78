// What the firmware allows under the global variable GUID.
#pragma once

#include "sim/variables.h"

namespace tavrel::sim {

// Those that the firmware has published and locked before any driver of ours runs.
const std::vector<Variable>& ProtectedGlobalVariables();

Status CheckGlobalVariableWrite(const Variable& wanted);

}  // namespace tavrel::sim
