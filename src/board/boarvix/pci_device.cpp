/*
 * Answers questions about PCI functions by reading their configuration space through ReadConfig.
 * The link width of a bus takes the longest path: from the bus to the bridge on bus 0 that leads
 * to it, then along that bridge's capability list to its PCI Express entry. No result is kept here
 * between calls.
 */
#include "board/boarvix/pci_device.h"

#include "board/slot_bus.h"

namespace tavrel {
namespace {

constexpr uint8_t DevicesOnBus = 32;
constexpr uint8_t FunctionsOfDevice = 8;
constexpr uint8_t MultiFunctionHeader = 0x80;
constexpr uint16_t BridgeClass = 0x0604;

constexpr uint32_t BarIsPorts = 0b001;
constexpr uint32_t BarHas64Bits = 0b100;

constexpr uint8_t ExpressCapability = 0x10;
constexpr uint16_t LinkCapabilitiesOffset = 0x0C;
// As many as there is room for; a list that is longer runs in a circle.
constexpr int MostCapabilities = 48;

// The secondary bus has to be `bus` itself, so a bus that lies behind a further bridge is not
// matched.
bool LeadsTo(PciFunction at, uint8_t bus) {
  return ReadConfig<uint16_t>(at, PciRegister::ClassAndSubclass) == BridgeClass &&
         ReadConfig<uint8_t>(at, PciRegister::SecondaryBus) == bus &&
         ReadConfig<uint8_t>(at, PciRegister::SubordinateBus) >= bus;
}

Result<PciFunction> FindRootPort(uint8_t bus) {
  for (uint8_t device = 0; device < DevicesOnBus; ++device) {
    // An absent device reads as all ones, so it seems to have eight functions; their class then
    // fails in LeadsTo.
    const uint8_t functions = IsMultiFunction({0, device, 0}) ? FunctionsOfDevice : 1;
    for (uint8_t function = 0; function < functions; ++function) {
      if (const PciFunction at{0, device, function}; LeadsTo(at, bus)) return at;
    }
  }
  return Status::NotFound;
}

Result<uint8_t> FindCapability(PciFunction at, uint8_t id) {
  uint16_t link = PciRegister::Capabilities;
  for (int step = 0; step < MostCapabilities; ++step) {
    // The low two bits of a link are reserved and must not reach the offset. The next link is the
    // byte after the identifier.
    const uint8_t offset = ReadConfig<uint8_t>(at, link) & ~0b11;
    if (offset == 0) break;
    if (ReadConfig<uint8_t>(at, offset) == id) return offset;
    link = offset + 1;
  }
  return Status::NotFound;
}

}  // namespace

Result<PciFunction> SlotFunction::Locate() const {
  return PciFunction{TRY(GetSlotSecondaryBus(Slot)), Device, Function};
}

bool Answers(PciFunction at) {
  const auto id = ReadConfig<uint32_t>(at, PciRegister::Id);
  return id != 0 && id != UINT32_MAX;
}

bool IsMultiFunction(PciFunction at) {
  return (ReadConfig<uint8_t>(at, PciRegister::HeaderType) & MultiFunctionHeader) != 0;
}

Result<uint64_t> ReadMemoryBase(PciFunction at, uint16_t bar, uint64_t size) {
  if (!Answers(at)) return Status::NotFound;
  const auto low = ReadConfig<uint32_t>(at, bar);
  const uint64_t high = (low & BarHas64Bits) != 0 ? ReadConfig<uint32_t>(at, bar + sizeof(low)) : 0;
  // `size` has to be a power of two, as the mask also removes the flag bits. With 0x4000, a
  // register of 0xF7D0000C gives 0xF7D00000 below the upper half.
  const uint64_t base = (high << 32 | low) & ~(size - 1);
  if ((low & BarIsPorts) != 0 || base == 0) return Status::NotFound;
  return base;
}

Result<uint8_t> MaximumLinkWidth(uint8_t bus) {
  const PciFunction port = TRY(FindRootPort(bus));
  const uint8_t express = TRY(FindCapability(port, ExpressCapability));
  // The width is in bits 4 to 9: 0x0103 gives 16 lanes.
  return static_cast<uint8_t>(ReadConfig<uint16_t>(port, express + LinkCapabilitiesOffset) >> 4 & 0x3F);
}

}  // namespace tavrel
