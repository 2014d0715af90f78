#include "platform/hardware.h"

namespace tavrel {
namespace {

constexpr uint16_t ConfigAddressPort = 0xCF8;
constexpr uint16_t ConfigDataPort = 0xCFC;
constexpr uint32_t ConfigEnable = 0x8000'0000;
constexpr uint16_t RegistersBehindPorts = 256;

constexpr PciFunction LpcBridge{0, 31, 0};
constexpr uint16_t AcpiBaseRegister = 0x40;
constexpr uint16_t AcpiControlRegister = 0x44;
constexpr uint8_t AcpiDecodeEnable = 0x80;

template <Register T>
T PciReadConfig(PciFunction at, uint16_t offset) {
  if (offset >= RegistersBehindPorts) return ReadMmio<T>(PciWindowAddress(at, offset));
  const uint16_t aligned = offset & ~(sizeof(T) - 1);
  const uint16_t lane = aligned % sizeof(uint32_t);
  const uint32_t selector = ConfigEnable | at.Bus << 16 | at.Device << 11 | at.Function << 8 | (aligned - lane);
  WritePort<uint32_t>(ConfigAddressPort, selector);
  return ReadPort<T>(ConfigDataPort + lane);
}

}  // namespace

uint8_t PciReadConfig8(PciFunction at, uint16_t offset) { return PciReadConfig<uint8_t>(at, offset); }
uint16_t PciReadConfig16(PciFunction at, uint16_t offset) { return PciReadConfig<uint16_t>(at, offset); }

void EnableAcpiIoDecoding() {
  const uint64_t control = PciWindowAddress(LpcBridge, AcpiControlRegister);
  if ((ReadMmio<uint8_t>(control) & AcpiDecodeEnable) != 0) return;
  WriteMmio<uint16_t>(PciWindowAddress(LpcBridge, AcpiBaseRegister), AcpiIoBase);
  WriteMmio<uint8_t>(control, ReadMmio<uint8_t>(control) | AcpiDecodeEnable);
}

}  // namespace tavrel
