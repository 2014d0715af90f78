#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// The record of one statement, question, check or rule, as far as its opcode and scope tell: that is all but its
// handle, page, variable and destination. `condition` is the outermost one around it.
Result<PageControl> ParseControl(Opcode opcode, Opcode condition);

}  // namespace tavrel
