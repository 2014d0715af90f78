// The format of LegacyDevOrder: one group after another, each listing the BBS table indexes of one kind of device.
#pragma once

#include "core/base/variable.h"

namespace tavrel {

inline constexpr VariableName LegacyDevOrderVariable{u"LegacyDevOrder", "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid};

// A stored entry with any of these bits is a disabled device.
inline constexpr uint16_t LegacyDeviceDisabled = 0xFF00;

struct [[gnu::packed]] LegacyGroupHeader {
  uint32_t DeviceType;
  uint16_t Length;  // Of this field and the entries.
};
static_assert(sizeof(LegacyGroupHeader) == 6);

struct LegacyGroup {
  uint32_t DeviceType;
  size_t Offset;   // In the order.
  ByteSpan Bytes;  // Header and entries.

  size_t EntryCount() const { return (Bytes.size() - sizeof(LegacyGroupHeader)) / sizeof(uint16_t); }
  size_t EntryOffset(size_t position) const { return Offset + sizeof(LegacyGroupHeader) + position * sizeof(uint16_t); }
};

// Takes the next group; an error when the order has ended, or the group does not fit in what is left of it.
Result<LegacyGroup> ReadLegacyGroup(ByteReader& order);

// The default order with its groups in the sequence of the stored one; the stored one when their groups differ.
Result<Buffer> ReorderDefaultLegacyDevOrder(ByteSpan defaultOrder);

}  // namespace tavrel
