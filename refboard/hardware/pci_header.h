#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavrel::refboard {

// The start of a function's configuration space.
struct PciHeader {
  static constexpr uint8_t MultiFunction = 0x80;

  uint16_t VendorId;
  uint16_t DeviceId;
  uint16_t Command;
  std::array<uint8_t, 4> Unused1;
  uint16_t ClassAndSubclass;
  std::array<uint8_t, 2> Unused2;
  uint8_t HeaderType;
  uint8_t Unused3;
  uint64_t MemoryBase;
  // Of a bridge.
  uint8_t PrimaryBus;
  uint8_t SecondaryBus;
  uint8_t SubordinateBus;
  std::array<uint8_t, 17> Unused4;
  uint32_t Subsystem;
  std::array<uint8_t, 16> Unused5;
};
static_assert(offsetof(PciHeader, SecondaryBus) == 0x19 && offsetof(PciHeader, Subsystem) == 0x2C);

inline constexpr uint16_t ChipsetVendor = 0x8086;

}  // namespace tavrel::refboard
