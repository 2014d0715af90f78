#include "refboard/hardware/sata.h"

#include "refboard/hardware/pci.h"
#include "refboard/hardware/super_io.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

struct SataController {
  uint16_t VendorId = 0x8086;
  uint16_t DeviceId = 0x8D02;
  std::array<uint8_t, 4> CommandAndStatus{};
  uint8_t Revision = 5;
  std::array<uint8_t, 3> ClassCode{0x01, 0x06, 0x01};
  std::array<uint8_t, 0x85> Unused1{};
  uint8_t DisabledPorts = 0;
  std::array<uint8_t, 0x6E> Unused2{};
};
static_assert(offsetof(SataController, DisabledPorts) == 0x91 && sizeof(SataController) == 256);

// Of the super-I/O chip. The drives have power while it is high.
constexpr uint8_t PowerPin = 0;

SataController gController;

bool IsSwitched(uint8_t port) {
  for (AsciiView ports = ScenarioText("sata.switched_ports", "0, 1"); !ports.empty();) {
    if (ParseScenarioNumber(TakeListItem(ports)) == port) return true;
  }
  return false;
}

}  // namespace

Status StartSata() {
  gController.DisabledPorts = static_cast<uint8_t>(ScenarioNumber("sata.disabled_ports", 0));
  return AttachPciFunction(0, 31, 2, MutableBytesOf(gController));
}

bool HasDrivePower(uint8_t port) { return IsGpioHigh(PowerPin) || !IsSwitched(port); }

}  // namespace tavrel::refboard
