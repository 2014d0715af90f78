#include "online/flarion/flash_hardware.h"

#include "base/halt.h"
#include "platform/hardware.h"
#include "platform/super_io.h"
#include "uefi/system_table.h"

namespace tavrel {
namespace {

constexpr uint16_t Pm1StatusPort = AcpiIoBase;
constexpr uint16_t Pm1EnablePort = AcpiIoBase + 0x02;
constexpr uint16_t PowerEvents = 0x0120;  // The power button and the global lock.
constexpr uint16_t SmiEnablePort = AcpiIoBase + 0x32;
constexpr uint8_t LegacyUsbSmi = 0x02;

constexpr uint16_t KeyboardDataPort = 0x60;
constexpr uint16_t KeyboardCommandPort = 0x64;
constexpr uint8_t NoController = 0xFF;
constexpr uint8_t KeyboardOff = 0xAD;
constexpr uint8_t KeyboardOn = 0xAE;
constexpr uint16_t InterruptMaskPort = 0x21;
constexpr uint8_t KeyboardInterrupt = 0x02;

constexpr uint16_t ResetControlPort = 0xCF9;
constexpr uint8_t FullReset = 0x0E;

void SetPortBits(uint16_t port, uint8_t bits, bool set) {
  const auto value = ReadPort<uint8_t>(port);
  WritePort<uint8_t>(port, set ? value | bits : value & ~bits);
}

void SwitchKeyboardController(bool on) {
  if (ReadPort<uint8_t>(KeyboardDataPort) == NoController) return;
  WritePort<uint8_t>(KeyboardCommandPort, on ? KeyboardOn : KeyboardOff);
  SetPortBits(InterruptMaskPort, KeyboardInterrupt, !on);
}

// Writing a one clears a bit.
void ClearPowerEvents() { WritePort<uint16_t>(Pm1StatusPort, ReadPort<uint16_t>(Pm1StatusPort)); }

}  // namespace

void QuiesceBeforeFlashWrite() {
  SetPortBits(SmiEnablePort, LegacyUsbSmi, false);
  WritePort<uint16_t>(Pm1EnablePort, ReadPort<uint16_t>(Pm1EnablePort) & ~PowerEvents);
  ClearPowerEvents();
  SwitchKeyboardController(false);
}

void ResumeAfterFlashWrite() {
  SetPortBits(SmiEnablePort, LegacyUsbSmi, true);
  ClearPowerEvents();
  WritePort<uint16_t>(Pm1EnablePort, PowerEvents);
  SwitchKeyboardController(true);
}

void EnableKeyboard(bool enable) {
  SetPortBits(SmiEnablePort, LegacyUsbSmi, enable);
  SwitchKeyboardController(enable);
}

void SetSioGpioBeforeReflashReset() {
  constexpr uint8_t GpioDevice = 8;
  constexpr uint8_t ActivateRegister = 0x30;
  constexpr uint8_t GpioGroup = 0x80;
  constexpr uint8_t DirectionRegister = 0xF0;
  constexpr uint8_t LevelRegister = 0xF1;
  constexpr uint8_t OverridePin = 0x02;

  SelectSuperIoDevice(GpioDevice);
  ChangeSuperIo(ActivateRegister, 0, GpioGroup);
  ChangeSuperIo(DirectionRegister, OverridePin, 0);
  ChangeSuperIo(LevelRegister, OverridePin, 0);
}

void ColdResetSystem() {
  WritePort<uint8_t>(ResetControlPort, FullReset);
  gRT->ResetSystem(uefi::ResetType::Cold, Status::Success, 0, nullptr);
  Halt();
}

}  // namespace tavrel
