#pragma once

namespace tavrel {

// With more than two display cards behind the processor, and no word from the board that it can feed them, this shows
// the warning picture and does not return.
bool HaltOnTooManyDisplayCards();

}  // namespace tavrel
