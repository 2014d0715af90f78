// The POST keys of the features above us. Each answers with what the road is to run for the key, or null.
#pragma once

#include "post/road/boot_flow.h"
#include "protocols/extended_key_input.h"

namespace tavrel {

BootFlowHandler MatchFlarionHotkey(const ExtendedKeyRecord& key);

}  // namespace tavrel
