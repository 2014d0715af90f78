// The board's list of the questions that the user may collect on the favorites page. A board need not have one.
#pragma once

#include "uefi/types.h"

namespace tavrel {

struct FavoriteEntry {
  StringId Key;    // The question's prompt; 0 for an entry that is not used.
  uint16_t Index;  // What its mark is stored as, so it should stay the same from one version to the next.
};
static_assert(sizeof(FavoriteEntry) == 4);

struct SetupFavoriteProtocol {
  static constexpr Guid Id = "AA3BC80D-6D2D-4607-A2C6-8516256CD1E4"_guid;

  const FavoriteEntry* Entries;
  uint64_t Count;
};

}  // namespace tavrel
