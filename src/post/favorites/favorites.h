// The boot favourites: the board's table of slots, and the picker before the boot attempts.
#pragma once

#include "base/result.h"
#include "protocols/boot_favorites.h"

namespace tavrel {

// Fills the table and hands the board the slot editor.
void LoadBootFavorites();

// If the user has switched the picker on and there are favourites, shows it and boots the choice.
void BootFavoriteQuickPick();

// The board's table keeps only the low byte of a candidate's place, so the whole of it is kept here.
struct FilledSlots {
  std::optional<size_t> Default;
  // Of the filled slots.
  std::array<std::optional<size_t>, BootFavoritesProtocol::SlotCount> Candidates;
};

// Matches the stored slots with the boot options as they are now, and answers which of them are filled with which
// candidates, and which is the default. A slot whose device is missing stays stored, but is unused in the table.
FilledSlots FillBootFavoriteTable(BootFavoritesProtocol& table);

// Fills an unused slot, or offers to make a filled one the default, delete it or rename it. A cancel is an error.
Status SelectBootFavorite(uint8_t slot);

}  // namespace tavrel
