#pragma once

#include "base/result.h"
#include "protocols/extended_key_input.h"

namespace tavrel {

// The first of the keys that are waiting; the rest of the burst is dropped.
// Status::NotReady when there is none, or when only a modifier or a lock key changed.
Result<ExtendedKeyRecord> ReadFirstKey(ExtendedKeyInputProtocol& keyboard);

// Reads and forgets every key that is waiting.
void DropWaitingKeys(ExtendedKeyInputProtocol& keyboard);
// The same, on the console's keyboard when there is one.
void DropWaitingConsoleKeys();

// Whether a key has exactly the modifiers of the pattern. Where that names both sides of one, either side will do.
bool MatchKeyShiftState(uint32_t shiftState, uint32_t pattern);

}  // namespace tavrel
