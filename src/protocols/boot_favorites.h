// Up to eight boot devices that the user has given names of their own. The board shows the slots on a page of its
// forms; Tavrel fills the table, stores the slots and edits them.
#pragma once

#include "uefi/types.h"

namespace tavrel {

// How a device is recognised, which also decides its icon.
enum class BootDeviceKind : uint8_t { LegacyAta, LegacyUsb, Optical, UefiFile, Unknown = 9 };

using BootFavoriteName = std::array<char16_t, 32>;

struct BootFavoriteSlotEntry {
  // The device's place in the list of boot options, where a legacy option counts as its devices.
  uint8_t Candidate;
  BootDeviceKind Kind;
  // Empty when the slot is unused, or its device is not there.
  BootFavoriteName Name;
  // Of an unused slot: the name of the favourite stored there whose device is not there, or empty.
  BootFavoriteName Description;

  bool IsFilled() const { return Name[0] != 0; }
};
static_assert(sizeof(BootFavoriteSlotEntry) == 130);

struct BootFavoritesProtocol {
  static constexpr Guid Id = "0924B314-BA5D-4547-AC44-1FC99E035041"_guid;
  static constexpr size_t SlotCount = 8;

  // Tavrel's, from before the first interactive screen on. Lets the user fill or change a slot.
  Status (*SelectSlot)(uint8_t slot);
  // The board's. Called once, when the table has been filled.
  void (*SlotsLoaded)();
  std::array<BootFavoriteSlotEntry, SlotCount> Slots;
};
static_assert(sizeof(BootFavoritesProtocol) == 16 + 8 * 130);

}  // namespace tavrel
