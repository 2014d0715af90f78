#pragma once

namespace tavrel {

// When a tuned machine has failed to boot, gives the user ten seconds to ask for setup.
void ShowBootFailureNotice();

// Acts on that request, which the board can also make by itself.
void EnterSetupOnBootFailureRequest();

}  // namespace tavrel
