// The keys that work on every page of setup.
#pragma once

#include "ui/input/action.h"

namespace tavrel {

bool IsHotKey(const ExtendedKeyRecord& key);
// F7 and Esc, which give up the edits and so are never held on a page whose checks fire.
bool IsDiscardingKey(const ExtendedKeyRecord& key);

// Runs the key's handler and answers whether it has one. Outside setup no key has.
bool HandleHotKey(const Action& action);

// For the rest of this boot F9 is a key like any other.
void DisableLoadDefaultsKey();

}  // namespace tavrel
