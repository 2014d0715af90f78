#pragma once

#include <string>

#include "base/device_path.h"

namespace tavrel::sim {

// As "PciRoot(0x0)/Pci(0x1F,0x2)/Sata(0x0,0xFFFF,0x0)". Rarer nodes take the standard's generic form.
std::u16string PathText(DevicePathView path);

void InstallDevicePathToText();

}  // namespace tavrel::sim
