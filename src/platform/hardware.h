// Every access of the driver to a port, a memory-mapped register or PCI configuration space.
#pragma once

#include <concepts>

#include "platform/build_settings.h"
#include "protocols/forwarded_hardware.h"

namespace tavrel {

// The two that differ by product: direct/ reaches the chips, forwarded/ the reference board's models of them.
uint32_t ReadHardware(const HardwareAccess& access);
void WriteHardware(const HardwareAccess& access, uint32_t value);

// The width of an access is always spelt out, as in WritePort<uint8_t>(0x2E, 0x87).
template <typename T>
concept Register = std::unsigned_integral<T> && sizeof(T) <= sizeof(uint32_t);

template <Register T>
T ReadPort(uint16_t port) {
  return static_cast<T>(ReadHardware({AddressSpace::Port, sizeof(T), port}));
}

template <Register T>
void WritePort(uint16_t port, std::type_identity_t<T> value) {
  WriteHardware({AddressSpace::Port, sizeof(T), port}, value);
}

template <Register T>
T ReadMmio(uint64_t address) {
  return static_cast<T>(ReadHardware({AddressSpace::Memory, sizeof(T), address}));
}

template <Register T>
void WriteMmio(uint64_t address, std::type_identity_t<T> value) {
  WriteHardware({AddressSpace::Memory, sizeof(T), address}, value);
}

struct PciFunction {
  uint8_t Bus;
  uint8_t Device;
  uint8_t Function;

  bool operator==(const PciFunction&) const = default;
};

// Where a configuration register lies in a memory-mapped window, for ReadMmio and WriteMmio.
constexpr uint64_t PciWindowAddress(PciFunction at, uint16_t offset, uint64_t window = PciExpressBase) {
  return window + (uint64_t{at.Bus} << 20) + (uint64_t{at.Device} << 15) + (uint64_t{at.Function} << 12) + offset;
}

// The first 256 registers are read through the configuration ports, the others through the window.
uint8_t PciReadConfig8(PciFunction at, uint16_t offset);
uint16_t PciReadConfig16(PciFunction at, uint16_t offset);

// Makes the chipset decode the ACPI block at AcpiIoBase, unless the firmware has already switched decoding on.
void EnableAcpiIoDecoding();

}  // namespace tavrel
