#pragma once

#include "base/string.h"
#include "protocols/boot_favorites.h"

namespace tavrel {

struct BbsTable;

// What a device is known by when its place in the BBS table changes.
struct LegacyIdentity {
  BootDeviceKind Kind = BootDeviceKind::Unknown;
  std::array<char, 32> SerialNumber{};
};

struct LegacyDeviceEntry {
  uint16_t BbsIndex;
  String Name;
  LegacyIdentity Identity;
};

// With a name such as "SATA3_2: ST500DM002". The index must be within the table.
Result<LegacyDeviceEntry> DescribeLegacyDevice(const BbsTable& table, uint16_t index);

}  // namespace tavrel
