#include "refboard/hardware/slots.h"

#include "refboard/hardware/bus.h"
#include "refboard/hardware/pci.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

struct ConfigHeader {
  uint16_t VendorId;
  std::array<uint8_t, 8> Unused1;
  uint16_t ClassAndSubclass;
  std::array<uint8_t, 13> Unused2;
  uint8_t SecondaryBus;
};
static_assert(offsetof(ConfigHeader, SecondaryBus) == 0x19);

constexpr uint16_t BridgeClass = 0x0604;

struct Card {
  AsciiView Name;
  uint16_t VendorId;
  uint16_t ClassAndSubclass;
};
constexpr Card Cards[] = {{"graphics", 0x1234, 0x0300},
                          {"compute", 0x10DE, 0x1200},
                          {"switch", 0x10B5, BridgeClass},
                          {"network", 0x8086, 0x0200}};

struct Slot {
  uint8_t Device;
  uint8_t Function;
  uint8_t Bus;
  ConfigHeader RootPort;
  ConfigHeader Contents;
};
Slot gSlots[] = {{3, 0, 4}, {2, 0, 3}, {1, 0, 1}, {1, 1, 2}};

constexpr uint16_t InputPort = 0x538;
constexpr uint32_t ExtraPower = 1 << 8;

uint32_t ReadInputs(uint64_t offset, uint32_t size) {
  const uint32_t inputs = ScenarioFlag("slots.extra_power") ? ExtraPower : 0;
  return ReadRegisters(BytesOf(inputs), offset, size);
}

Status AttachSlot(Slot& slot, AsciiView cardName) {
  slot.RootPort = {.VendorId = 0x8086, .ClassAndSubclass = BridgeClass, .SecondaryBus = slot.Bus};
  TRY(AttachPciFunction(0, slot.Device, slot.Function, MutableBytesOf(slot.RootPort)));
  const Card* card = FindIf(Cards, [cardName](const Card& card) { return card.Name == cardName; });
  if (card == nullptr) return Status::Success;
  slot.Contents = {.VendorId = card->VendorId, .ClassAndSubclass = card->ClassAndSubclass};
  return AttachPciFunction(slot.Bus, 0, 0, MutableBytesOf(slot.Contents));
}

}  // namespace

Status StartSlots() {
  AsciiView cards = ScenarioText("slots.cards", "graphics");
  for (Slot& slot : gSlots) TRY(AttachSlot(slot, TakeListItem(cards)));
  return AttachRegion(
      {AddressSpace::Port, InputPort, sizeof(uint32_t), ReadInputs, [](uint64_t, uint32_t, uint32_t) {}});
}

}  // namespace tavrel::refboard
