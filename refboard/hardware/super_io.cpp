#include "refboard/hardware/super_io.h"

#include "refboard/hardware/bus.h"
#include "refboard/log.h"

namespace tavrel::refboard {
namespace {

constexpr uint16_t IndexPort = 0x2E;
constexpr uint8_t UnlockKey = 0x87;
constexpr int KeysToUnlock = 2;
constexpr uint8_t LockKey = 0xAA;
constexpr uint8_t DeviceRegister = 0x07;
constexpr uint8_t FirstDeviceRegister = 0x30;
constexpr uint8_t FirstPinRegister = 0xE0;

using Registers = std::array<uint8_t, 256>;

Registers gCommon;
std::array<Registers, 16> gDevices;
int gKeys;
uint8_t gIndex;

uint8_t& SelectedRegister() {
  return (gIndex < FirstDeviceRegister ? gCommon : gDevices[gCommon[DeviceRegister] % gDevices.size()])[gIndex];
}

uint32_t Read(uint64_t offset, uint32_t) { return offset == 1 && gKeys == KeysToUnlock ? SelectedRegister() : 0xFF; }

void Write(uint64_t offset, uint32_t, uint32_t value) {
  if (gKeys < KeysToUnlock) {
    gKeys = offset == 0 && value == UnlockKey ? gKeys + 1 : 0;
  } else if (offset == 0) {
    gIndex = value;
    if (value == LockKey) gKeys = 0;
  } else {
    SelectedRegister() = value;
    if (gIndex >= FirstDeviceRegister) Log("super-I/O: device %d, %02X = %02X", gCommon[DeviceRegister], gIndex, value);
  }
}

}  // namespace

Status StartSuperIo() {
  // The pins start as inputs, pulled high.
  for (Registers& device : gDevices) std::fill(device.begin() + FirstPinRegister, device.end(), 0xFF);
  return AttachRegion({AddressSpace::Port, IndexPort, 2, Read, Write});
}

bool IsGpioHigh(uint8_t pin) {
  constexpr uint8_t GpioDevice = 8;
  constexpr uint8_t InputPins = 0xF0;
  constexpr uint8_t OutputLevels = 0xF1;
  const Registers& gpio = gDevices[GpioDevice];
  return ((gpio[InputPins] | gpio[OutputLevels]) >> pin & 1) != 0;
}

}  // namespace tavrel::refboard
