// What a remote console can ask of POST.
#pragma once

namespace tavrel {

bool EnterSetupOnVendorRequest();
void SetBootManagerOnVendorRequest();

// Runs the remote driver's own action before the boot attempts, if the console or the board's status asks for it.
void RunVendorPostStep();

}  // namespace tavrel
