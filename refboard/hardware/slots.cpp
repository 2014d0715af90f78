#include "refboard/hardware/slots.h"

#include "base/protocol.h"
#include "protocols/pci_slots.h"
#include "refboard/hardware/bus.h"
#include "refboard/hardware/pci.h"
#include "refboard/hardware/pci_header.h"
#include "refboard/scenario.h"
#include "uefi/pci_io.h"

namespace tavrel::refboard {
namespace {

constexpr uint16_t BridgeClass = 0x0604;

// A card with several functions has a row for each.
struct CardFunction {
  AsciiView Card;
  uint16_t VendorId;
  uint16_t DeviceId;
  uint16_t ClassAndSubclass;
};
constexpr CardFunction Cards[] = {
    {"graphics", 0x8086, 0x56A0, 0x0300}, {"graphics", 0x8086, 0x4F90, 0x0403},    {"compute", 0x10DE, 0x2330, 0x1200},
    {"network", 0x8086, 0x1533, 0x0200},  {"switch", 0x10B5, 0x8747, BridgeClass}, {"usb", 0x1B21, 0x1242, 0x0C03},
    {"nvme", 0x8086, 0xF1A5, 0x0108},     {"wireless", 0x14E4, 0x43B1, 0x0280},
};

// Entry n of the slot table (tools/make_slot_table.py) is that of this slot plus n.
constexpr uint8_t FirstSlotNumber = 32;

struct RootPort {
  uint8_t Device;
  uint8_t Function;
  uint8_t Bus;
  uint8_t SlotNumber;
};
constexpr RootPort ProcessorPorts[] = {{3, 0, 4, 36}, {2, 0, 3, 37}, {1, 0, 1, 38}, {1, 1, 2, 39}};
constexpr RootPort M2Port{28, 0, 5, 33};
constexpr RootPort MiniPort{28, 1, 6, 50};
constexpr RootPort LanPort{28, 2, SecondLanBus, 35};

using Card = List<PciHeader>;

struct Slot {
  PciHeader Bridge;
  Card Functions;
  uint32_t TableIndex;
  PciDeviceData DriverData;
};
List<Owned<Slot>> gSlots;

constexpr uint16_t M2InputPort = 0x50C;
constexpr uint32_t M2SwitchedOff = 1 << 9;
constexpr uint16_t PowerInputPort = 0x538;
constexpr uint32_t ExtraPower = 1 << 8;

uint32_t ReadM2Input(uint64_t offset, uint32_t size) {
  const uint32_t inputs = ScenarioFlag("slots.m2_enabled", true) ? 0 : M2SwitchedOff;
  return ReadRegisters(BytesOf(inputs), offset, size);
}

uint32_t ReadPowerInput(uint64_t offset, uint32_t size) {
  const uint32_t inputs = ScenarioFlag("slots.extra_power") ? ExtraPower : 0;
  return ReadRegisters(BytesOf(inputs), offset, size);
}

Result<Card> ModelledCard(AsciiView name) {
  Card card;
  for (const CardFunction& row : Cards) {
    if (row.Card != name) continue;
    TRY(card.Append({.VendorId = row.VendorId,
                     .DeviceId = row.DeviceId,
                     .ClassAndSubclass = row.ClassAndSubclass,
                     .Subsystem = uint32_t{row.DeviceId} << 16 | row.VendorId}));
  }
  if (card.size() > 1) card[0].HeaderType = PciHeader::MultiFunction;
  return card;
}

// What the machine itself has behind its first root port, if it has one.
Result<Card> RealCard() {
  Card card;
  for (const Handle handle : LocateHandles(uefi::PciIo::Id).ValueOr({})) {
    auto* pci = TRY(RequireProtocol<uefi::PciIo>(handle));
    size_t segment = 0, bus = 0, device = 0, function = 0;
    TRY(pci->GetLocation(pci, &segment, &bus, &device, &function));
    if (bus != 1 || device != 0) continue;
    TRY(card.Resize(std::max(card.size(), function + 1)));
    TRY(pci->ReadConfig(pci, uefi::PciIo::Width::U8, 0, sizeof(PciHeader), &card[function]));
  }
  return card;
}

Status AttachSlot(const RootPort& port, Card card) {
  TRY(gSlots.Append(TRY(Make<Slot>())));
  Slot& slot = *gSlots.back();
  slot.Bridge = {.VendorId = ChipsetVendor,
                 .ClassAndSubclass = BridgeClass,
                 .HeaderType = PciHeader::MultiFunction,
                 .SecondaryBus = port.Bus,
                 .SubordinateBus = port.Bus};
  TRY(AttachPciFunction(0, port.Device, port.Function, MutableBytesOf(slot.Bridge)));
  slot.Functions = std::move(card);
  for (size_t function = 0; function < slot.Functions.size(); ++function) {
    TRY(AttachPciFunction(port.Bus, 0, function, MutableBytesOf(slot.Functions[function])));
  }

  slot.TableIndex = port.SlotNumber - FirstSlotNumber;
  slot.DriverData = {.SecondaryBus = port.Bus, .SlotEntryIndex = &slot.TableIndex};
  Handle handle = nullptr;
  return gBS->InstallProtocolInterface(&handle, &ForwardedPciDeviceGuid, uefi::InterfaceType::Native, &slot.DriverData);
}

}  // namespace

Status StartSlots() {
  AsciiView names = ScenarioText("slots.cards", "graphics");
  Card real = RealCard().ValueOr({});
  for (const RootPort& port : ProcessorPorts) {
    Card modelled = TRY(ModelledCard(TakeListItem(names)));
    TRY(AttachSlot(port, real.empty() ? std::move(modelled) : std::exchange(real, {})));
  }
  TRY(AttachSlot(M2Port, TRY(ModelledCard(ScenarioText("slots.m2", "nvme")))));
  TRY(AttachSlot(MiniPort, TRY(ModelledCard(ScenarioText("slots.mini", "empty")))));
  TRY(AttachSlot(LanPort, {}));

  constexpr auto IgnoreWrite = [](uint64_t, uint32_t, uint32_t) {};
  TRY(AttachRegion({AddressSpace::Port, M2InputPort, sizeof(uint32_t), ReadM2Input, IgnoreWrite}));
  return AttachRegion({AddressSpace::Port, PowerInputPort, sizeof(uint32_t), ReadPowerInput, IgnoreWrite});
}

}  // namespace tavrel::refboard
