// Hardware access in QEMU and in the simulator. Without the board's models it behaves as an empty bus does.
#include "base/protocol.h"
#include "platform/hardware.h"
#include "platform/pci_bridges.h"
#include "protocols/pci_slots.h"

namespace tavrel {

constexpr Guid PciDeviceDataProtocol = ForwardedPciDeviceGuid;

uint32_t ReadHardware(const HardwareAccess& access) {
  const auto* models = LocateProtocol<ForwardedHardwareProtocol>();
  return models != nullptr ? models->Read(&access) : UINT32_MAX;
}

void WriteHardware(const HardwareAccess& access, uint32_t value) {
  if (const auto* models = LocateProtocol<ForwardedHardwareProtocol>()) models->Write(&access, value);
}

}  // namespace tavrel
