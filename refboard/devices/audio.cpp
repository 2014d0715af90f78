#include "base/list.h"
#include "refboard/devices/devices.h"
#include "refboard/hardware/bus.h"
#include "refboard/hardware/pci.h"
#include "refboard/hardware/pci_header.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

// Above 4 GiB, so that only the whole base address register leads there.
constexpr uint64_t RegisterBase = 0x38'3FF1'0000;
constexpr uint64_t Has64Bits = 0b100;
constexpr uint16_t MemorySpace = 0b010;

struct Registers {
  static constexpr uint32_t Busy = 1 << 0;
  static constexpr uint32_t ResponseValid = 1 << 1;

  std::array<uint8_t, 0x60> Unused;
  uint32_t Verb;
  uint32_t Response;
  uint32_t State;
};

constexpr uint32_t GetPinSense = 0xF'0900;
constexpr uint32_t PluggedIn = 0x8000'0000;

struct Jack {
  AsciiView Name;
  uint8_t Node;
};
constexpr Jack Jacks[] = {{"line_out", 0x14},         {"rear", 0x15},    {"central", 0x16},  {"microphone", 0x18},
                          {"front_microphone", 0x19}, {"line_in", 0x1A}, {"headphone", 0x1B}};

PciHeader gController{
    .VendorId = ChipsetVendor, .DeviceId = 0x8D20, .ClassAndSubclass = 0x0403, .MemoryBase = RegisterBase | Has64Bits};
Registers gRegisters;

uint32_t AnswerOfCodec(uint32_t verb) {
  const Jack* jack = FindIf(Jacks, [verb](const Jack& jack) { return verb == (jack.Node << 20 | GetPinSense); });
  for (AsciiView plugs = ScenarioText("audio.plugs", "line_out, headphone"); jack != nullptr && !plugs.empty();) {
    if (TakeListItem(plugs) == jack->Name) return PluggedIn;
  }
  return 0;
}

bool Decodes() {
  return (gController.Command & MemorySpace) != 0 && gController.MemoryBase == (RegisterBase | Has64Bits);
}

uint32_t Read(uint64_t offset, uint32_t size) {
  return ReadRegisters(Decodes() ? BytesOf(gRegisters) : ByteSpan{}, offset, size);
}

void Write(uint64_t offset, uint32_t size, uint32_t value) {
  if (!Decodes()) return;
  WriteRegisters(MutableBytesOf(gRegisters), offset, size, value);
  if ((gRegisters.State & Registers::Busy) == 0) return;
  gRegisters.Response = AnswerOfCodec(gRegisters.Verb);
  gRegisters.State = Registers::ResponseValid;
}

}  // namespace

Status StartAudio() {
  TRY(AttachPciFunction(0, 27, 0, MutableBytesOf(gController)));
  return AttachRegion({AddressSpace::Memory, RegisterBase, sizeof(Registers), Read, Write});
}

}  // namespace tavrel::refboard
