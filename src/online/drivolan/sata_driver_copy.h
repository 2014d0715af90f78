// Copies the storage driver from the board's support disc to a USB stick, for an installer that has no network.
#pragma once

namespace tavrel {

void SataDriverCopyStartup();

}  // namespace tavrel
