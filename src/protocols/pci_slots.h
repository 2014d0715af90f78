// What the platform's PCI code knows of the board's expansion slots.
#pragma once

#include "uefi/types.h"

namespace tavrel {

// The slot table lies somewhere in this freeform section. Its first entry begins with the signature.
inline constexpr Guid PciSlotTableFile = "7B9A0A12-42F8-4D4C-82B6-32F0CA1953F4"_guid;
inline constexpr Guid PciSlotTableSection = "9BEC7109-6D7A-413A-8E4B-019CED0503E1"_guid;
inline constexpr char PciSlotTableSignature[] = "$PCIDATA";

#pragma pack(push, 1)

struct PciSlotEntry {
  std::array<uint8_t, 40> Private1;
  uint8_t Slot;
  std::array<uint8_t, 304> Private2;
};
static_assert(sizeof(PciSlotEntry) == 345);

// The PCI I/O protocol of a device, and what the platform's bus driver keeps behind it.
struct PciDeviceData {
  std::array<uint8_t, 219> Private1;
  uint8_t SecondaryBus;  // 0 unless it is a bridge.
  std::array<uint8_t, 495> Private2;
  const uint32_t* SlotEntryIndex;  // May be null.
};
static_assert(offsetof(PciDeviceData, SlotEntryIndex) == 715);

#pragma pack(pop)

// The driver's forwarded build looks for PciDeviceData under this GUID, as QEMU's own bus driver keeps other things.
inline constexpr Guid ForwardedPciDeviceGuid = "B41E6C07-52D9-4A83-9F6B-0C7D35E8A214"_guid;

}  // namespace tavrel
