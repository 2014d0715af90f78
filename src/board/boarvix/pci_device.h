// PCI functions as the components see them: through the memory-mapped window, and often not there.
#pragma once

#include "base/result.h"
#include "platform/hardware.h"

namespace tavrel {

// A controller by its slot, whose bus number is known only at run time. Slot 0 is the board itself.
struct SlotFunction {
  Result<PciFunction> Locate() const;
  bool operator==(const SlotFunction&) const = default;

  uint8_t Slot = 0;
  uint8_t Device = 0;
  uint8_t Function = 0;
};

namespace PciRegister {
inline constexpr uint16_t Id = 0x00;
inline constexpr uint16_t Command = 0x04;
inline constexpr uint16_t Class = 0x08;
inline constexpr uint16_t ClassAndSubclass = 0x0A;
inline constexpr uint16_t HeaderType = 0x0E;
inline constexpr uint16_t Bar0 = 0x10;
inline constexpr uint16_t Bar2 = 0x18;
inline constexpr uint16_t SecondaryBus = 0x19;
inline constexpr uint16_t SubordinateBus = 0x1A;
inline constexpr uint16_t Subsystem = 0x2C;
inline constexpr uint16_t Capabilities = 0x34;
}  // namespace PciRegister

template <Register T>
T ReadConfig(PciFunction at, uint16_t offset) {
  return ReadMmio<T>(PciWindowAddress(at, offset));
}

bool Answers(PciFunction at);
bool IsMultiFunction(PciFunction at);

// Where a base address register puts a block of `size` bytes. Status::NotFound unless a device has one there.
Result<uint64_t> ReadMemoryBase(PciFunction at, uint16_t bar, uint64_t size);

// The most lanes that the root port of a bus can have.
Result<uint8_t> MaximumLinkWidth(uint8_t bus);

}  // namespace tavrel
