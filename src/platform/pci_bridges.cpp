#include "platform/pci_bridges.h"

#include "base/protocol.h"
#include "protocols/pci_slots.h"

namespace tavrel {

Result<List<PciBridge>> ListSlotBridges() {
  List<PciBridge> bridges;
  for (const Handle handle : TRY(LocateHandles(PciDeviceDataProtocol))) {
    void* interface = nullptr;
    if (IsError(gBS->HandleProtocol(handle, &PciDeviceDataProtocol, &interface)) || interface == nullptr) continue;
    const auto& device = *static_cast<const PciDeviceData*>(interface);
    if (device.SecondaryBus == 0 || device.SlotEntryIndex == nullptr) continue;
    TRY(bridges.Append({device.SecondaryBus, *device.SlotEntryIndex}));
  }
  return bridges;
}

}  // namespace tavrel
