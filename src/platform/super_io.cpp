#include "platform/super_io.h"

#include "platform/hardware.h"

namespace tavrel {
namespace {

constexpr uint16_t IndexPort = 0x2E;
constexpr uint16_t DataPort = 0x2F;
constexpr uint8_t UnlockKey = 0x87;
constexpr uint8_t LockKey = 0xAA;
constexpr uint8_t DeviceRegister = 0x07;

void UnlockRegister(uint8_t index) {
  WritePort<uint8_t>(IndexPort, UnlockKey);
  WritePort<uint8_t>(IndexPort, UnlockKey);
  WritePort<uint8_t>(IndexPort, index);
}

void Lock() { WritePort<uint8_t>(IndexPort, LockKey); }

}  // namespace

uint8_t ReadSuperIo(uint8_t index) {
  UnlockRegister(index);
  const auto value = ReadPort<uint8_t>(DataPort);
  Lock();
  return value;
}

void WriteSuperIo(uint8_t index, uint8_t value) {
  UnlockRegister(index);
  WritePort<uint8_t>(DataPort, value);
  Lock();
}

void ChangeSuperIo(uint8_t index, uint8_t bitsToClear, uint8_t bitsToSet) {
  WriteSuperIo(index, (ReadSuperIo(index) & ~bitsToClear) | bitsToSet);
}

void SelectSuperIoDevice(uint8_t device) { WriteSuperIo(DeviceRegister, device); }

}  // namespace tavrel
