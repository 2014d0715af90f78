#include "refboard/hardware/chipset.h"

#include "refboard/hardware/pci.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

struct LpcBridge {
  static constexpr uint8_t AcpiDecodeEnable = 0x80;

  uint16_t VendorId = 0x8086;
  uint16_t DeviceId = 0x8D47;
  std::array<uint8_t, 4> CommandAndStatus{};
  uint8_t Revision = 5;
  std::array<uint8_t, 3> ClassCode{0x00, 0x01, 0x06};
  std::array<uint8_t, 0x34> Unused1{};
  uint32_t AcpiBase = 0;
  uint8_t AcpiControl = 0;
  std::array<uint8_t, 0xFBB> Unused2{};
};
static_assert(offsetof(LpcBridge, AcpiBase) == 0x40 && sizeof(LpcBridge) == 4096);

// Not the base that the setup driver would choose, so that a needless write shows.
constexpr uint32_t FirmwareAcpiBase = 0x600;

LpcBridge gLpcBridge;

}  // namespace

Status StartChipset() {
  if (ScenarioFlag("chipset.acpi_enabled")) {
    gLpcBridge.AcpiBase = FirmwareAcpiBase;
    gLpcBridge.AcpiControl = LpcBridge::AcpiDecodeEnable;
  }
  return AttachPciFunction(0, 31, 0, MutableBytesOf(gLpcBridge));
}

}  // namespace tavrel::refboard
