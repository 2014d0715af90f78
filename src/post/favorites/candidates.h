// What a favourite can stand for: a UEFI boot option, or one device of a legacy one.
#pragma once

#include "post/favorites/slot_record.h"

namespace tavrel {

// The views are good until the boot options are loaded again.
struct BootCandidate {
  // In the boot list, by record and with the legacy groups expanded. The board's table holds only its low byte.
  size_t Index;
  // Unknown for one that cannot be recognised again with certainty.
  BootDeviceKind Kind;
  bool IsHidden;
  bool IsLegacy;
  StringView Description;
  // As a slot stores it: a legacy device's identity, or an option's path and then its own data.
  ByteSpan Device;
  ByteSpan Arguments;

  bool IsMeantBy(const BootFavoriteSlotRecord& record) const;
};

// One for each option that the board keeps, and for each device of a legacy one.
Result<List<BootCandidate>> ListBootCandidates();

}  // namespace tavrel
