#include "board/slot_bus.h"

#include "base/firmware_volume.h"
#include "platform/pci_bridges.h"
#include "protocols/pci_slots.h"

namespace tavrel {
namespace {

constinit Buffer gSlotTable;

Result<Buffer> ReadSlotTable() {
  const Buffer section = TRY(ReadFvSubtypeSection(PciSlotTableFile, PciSlotTableSection));
  if (section.empty()) return Status::InvalidParameter;
  // At least one byte must follow the signature.
  const auto found =
      std::ranges::search(ByteSpan{section}.first(section.size() - 1), std::string_view{PciSlotTableSignature});
  if (found.empty()) return Status::NotFound;
  return Buffer::CopyOf(ByteSpan{section}.subspan(found.data() - section.data()));
}

bool IsInSlot(const PciBridge& bridge, uint8_t slot) {
  const auto number =
      ReadAt<uint8_t>(gSlotTable, size_t{bridge.SlotEntry} * sizeof(PciSlotEntry) + offsetof(PciSlotEntry, Slot));
  return number && *number == slot;
}

}  // namespace

Result<uint8_t> GetSlotSecondaryBus(uint8_t slot) {
  if (slot == 0) return uint8_t{0};
  // The table comes first: only a platform that has it has the bus driver's data too.
  if (gSlotTable.empty()) gSlotTable = TRY(ReadSlotTable());
  for (const PciBridge& bridge : TRY(ListSlotBridges())) {
    if (IsInSlot(bridge, slot)) return bridge.SecondaryBus;
  }
  return Status::NotFound;
}

}  // namespace tavrel
