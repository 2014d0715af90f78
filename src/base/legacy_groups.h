// The order of the legacy boot devices: groups of one device type each, whose entries are indexes of the BBS table.
#pragma once

#include "base/option_variables.h"

namespace tavrel {

inline constexpr VariableName LegacyDevOrderVariable{u"LegacyDevOrder", "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid};
// What it goes back to when defaults are loaded.
inline constexpr VariableName DefaultLegacyDevOrderVariable{u"DefaultLegacyDevOrder",
                                                            "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid};

// A stored entry with any of these bits is a disabled device.
inline constexpr uint16_t LegacyDeviceDisabled = 0xFF00;

constexpr bool IsEnabledEntry(uint16_t entry) { return (entry & LegacyDeviceDisabled) == 0; }
constexpr uint16_t BbsIndexOf(uint16_t entry) { return entry & ~LegacyDeviceDisabled; }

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
  ByteSpan EntryBytes() const { return Bytes.subspan(sizeof(LegacyGroupHeader)); }
  Result<OptionOrder> Entries() const { return ParseOptionOrder(EntryBytes()); }
};

// Takes the next group; an error when the order has ended, or the group does not fit in what is left of it.
Result<LegacyGroup> ReadLegacyGroup(ByteReader& order);
// The group that has an entry at this offset.
Result<LegacyGroup> FindLegacyGroupAt(ByteSpan order, size_t entryOffset);

Status AppendLegacyGroup(Buffer& order, uint32_t deviceType, std::span<const uint16_t> entries);
// They must be as many as the group has.
Status WriteLegacyGroupEntries(MutableByteSpan order, size_t groupOffset, std::span<const uint16_t> entries);

}  // namespace tavrel
