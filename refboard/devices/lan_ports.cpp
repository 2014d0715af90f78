#include "refboard/devices/devices.h"
#include "refboard/hardware/bus.h"
#include "refboard/hardware/pci.h"
#include "refboard/hardware/pci_header.h"
#include "refboard/hardware/slots.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

constexpr uint64_t RegisterBase = 0xFB20'0000;
constexpr uint64_t BlockSize = 0x2'0000;
constexpr uint64_t StatusRegister = 8;

constexpr uint32_t LinkUp = 1 << 1;
constexpr int SpeedShift = 6;

constexpr PciHeader Controller(uint16_t deviceId, uint64_t base) {
  return {.VendorId = ChipsetVendor, .DeviceId = deviceId, .ClassAndSubclass = 0x0200, .MemoryBase = base};
}

PciHeader gFirst = Controller(0x15A1, RegisterBase);
PciHeader gSecond = Controller(0x1539, RegisterBase + BlockSize);

// The blocks of the two lie one after the other.
uint32_t Read(uint64_t offset, uint32_t) {
  if (offset % BlockSize != StatusRegister) return 0;
  const uint64_t megabits = offset < BlockSize ? ScenarioNumber("lan1.speed", 1000) : ScenarioNumber("lan2.speed", 0);
  const uint32_t speed = megabits >= 1000 ? 2 : megabits >= 100 ? 1 : 0;
  return megabits != 0 ? LinkUp | speed << SpeedShift : 0;
}

}  // namespace

Status StartLanPorts() {
  TRY(AttachPciFunction(0, 25, 0, MutableBytesOf(gFirst)));
  TRY(AttachPciFunction(SecondLanBus, 0, 0, MutableBytesOf(gSecond)));
  return AttachRegion({AddressSpace::Memory, RegisterBase, 2 * BlockSize, Read, [](uint64_t, uint32_t, uint32_t) {}});
}

}  // namespace tavrel::refboard
