// Hardware access on a real board.
#include "platform/hardware.h"
#include "platform/pci_bridges.h"
#include "uefi/pci_io.h"

namespace tavrel {
namespace {

template <Register T>
uint32_t Read(const HardwareAccess& access) {
  if (access.Space == AddressSpace::Memory) return *reinterpret_cast<const volatile T*>(access.Address);
  T value;
  asm volatile("in %1, %0" : "=a"(value) : "d"(static_cast<uint16_t>(access.Address)) : "memory");
  return value;
}

template <Register T>
void Write(const HardwareAccess& access, T value) {
  if (access.Space == AddressSpace::Memory) {
    *reinterpret_cast<volatile T*>(access.Address) = value;
  } else {
    asm volatile("out %0, %1" : : "a"(value), "d"(static_cast<uint16_t>(access.Address)) : "memory");
  }
}

}  // namespace

constexpr Guid PciDeviceDataProtocol = uefi::PciIo::Id;

uint32_t ReadHardware(const HardwareAccess& access) {
  switch (access.Size) {
    case sizeof(uint8_t): return Read<uint8_t>(access);
    case sizeof(uint16_t): return Read<uint16_t>(access);
    default: return Read<uint32_t>(access);
  }
}

void WriteHardware(const HardwareAccess& access, uint32_t value) {
  switch (access.Size) {
    case sizeof(uint8_t): return Write<uint8_t>(access, value);
    case sizeof(uint16_t): return Write<uint16_t>(access, value);
    default: return Write<uint32_t>(access, value);
  }
}

}  // namespace tavrel
