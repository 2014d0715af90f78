// The one place that looks into the private data of the platform's PCI bus driver.
#pragma once

#include "base/list.h"

namespace tavrel {

// The protocol behind whose instances a PciDeviceData lies. It differs by product, as the hardware access does.
extern const Guid PciDeviceDataProtocol;

struct PciBridge {
  uint8_t SecondaryBus;
  uint32_t SlotEntry;  // Not checked against the slot table.
};

// The bridges that name an entry of the slot table.
Result<List<PciBridge>> ListSlotBridges();

}  // namespace tavrel
