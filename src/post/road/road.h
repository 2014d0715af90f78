// The road from the POST screen to a started operating system.
#pragma once

#include "uefi/status.h"

namespace tavrel {

// Waits for the POST keys, then goes round between setup and the boot options until one of those keeps the machine.
// A nested call only runs setup. The outermost one returns only under BootFlow::HandOver.
Status RunPostToBootFlow();

}  // namespace tavrel
