// Firmware update over the network.
#pragma once

namespace tavrel {

void InstallNetrovaProtocol();

}  // namespace tavrel
