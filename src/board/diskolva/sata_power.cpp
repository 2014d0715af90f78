/*
 * Reads and sets the super-I/O pin behind the power switch, and tells whether a detection can run.
 * Access to the pin begins with MakePinAnOutput, which also selects the GPIO device that the level
 * register belongs to.
 */
#include "board/diskolva/sata_power.h"

#include "platform/hardware.h"
#include "platform/super_io.h"
#include "protocols/chipset_setup.h"

namespace tavrel {
namespace {

constexpr uint8_t GpioDevice = 8;
constexpr uint8_t DirectionRegister = 0xF0;
constexpr uint8_t LevelRegister = 0xF1;
constexpr uint8_t PowerPin = 0x01;

constexpr PciFunction MainController{0, 31, 2};
constexpr PciFunction CompanionController{0, 23, 4};
constexpr uint16_t DisabledPortsRegister = 0x91;
constexpr uint8_t AllPorts = 0x3F;

bool IsPresent(PciFunction function) { return ReadMmio<uint32_t>(PciWindowAddress(function, 0)) != UINT32_MAX; }

void MakePinAnOutput() {
  SelectSuperIoDevice(GpioDevice);
  // Clearing the bit makes the pin an output.
  ChangeSuperIo(DirectionRegister, PowerPin, 0);
}

}  // namespace

bool IsDiskolvaSupported() {
  const auto chipset = GetVariable<ChipsetSetup>(ChipsetSetupName);
  if (!chipset || (chipset->SataController == Toggle::Disabled && chipset->SecondSataController == Toggle::Disabled))
    return false;
  // With neither controller answering there is no port register to consult, and the setup choice
  // alone decides.
  if (!IsPresent(MainController) && !IsPresent(CompanionController)) return true;
  // One set bit among the six is enough to refuse: 0x04 gives false.
  return (ReadMmio<uint8_t>(PciWindowAddress(MainController, DisabledPortsRegister)) & AllPorts) == 0;
}

bool ReadSataPowerLevel() {
  MakePinAnOutput();
  return (ReadSuperIo(LevelRegister) & PowerPin) != 0;
}

void SetSataPowerLevel(bool high) {
  MakePinAnOutput();
  ChangeSuperIo(LevelRegister, PowerPin, high ? PowerPin : 0);
}

}  // namespace tavrel
