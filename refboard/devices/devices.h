// What the board browser shows, besides the slots and the drives.
#pragma once

#include "uefi/status.h"

namespace tavrel::refboard {

// The memory controller's SMBus, with the SPD memories of the scenario's modules.
Status StartMemoryModules();

// The HD audio controller, with a codec that senses the scenario's plugs.
Status StartAudio();

// The two network controllers, as far as the state of their links.
Status StartLanPorts();

Status StartCpuInfo();

// Publishes what the scenario has on the PS/2 connector.
Status StartPs2Port();

// Keeps UsbCoreDataProtocol up with the machine's real USB devices, from the moment that the board browser is there.
Status StartUsbCoreData();

}  // namespace tavrel::refboard
