// The keyboard during POST.
#pragma once

namespace tavrel {

// Only Tab acts at once. Any other key leaves a request in gEnterSetup or gBootFlow, and until the road has taken
// that no more keys are read.
void PollPostHotKeys();

}  // namespace tavrel
