#include "post/favorites/favorites.h"

#include "base/option_variables.h"
#include "base/protocol.h"
#include "post/boot/boot_options.h"
#include "post/boot/boot_targets.h"
#include "post/favorites/candidates.h"
#include "post/favorites/picker.h"
#include "protocols/setup_variable.h"

namespace tavrel {

FilledSlots FillBootFavoriteTable(BootFavoritesProtocol& table) {
  const auto candidates = ListBootCandidates().ValueOr({});
  FilledSlots filled;
  for (size_t slot = 0; slot < table.Slots.size(); ++slot) {
    BootFavoriteSlotEntry& entry = table.Slots[slot] = {};
    const auto record = ReadBootFavorite(slot);
    if (!record || FieldText(record->Name).empty()) continue;
    const auto* found = FindIf(candidates, [&](const BootCandidate& it) { return it.IsMeantBy(*record); });
    // The slot stays unused, and keeps its name where the board can say that its device is not there.
    if (found == nullptr) {
      SetFieldText(entry.Description, FieldText(record->Name));
      continue;
    }
    entry = {static_cast<uint8_t>(found->Index), record->Kind, record->Name};
    SetFieldText(entry.Description, found->Description);
    filled.Candidates[slot] = found->Index;
    if (record->IsDefault) filled.Default = slot;
  }
  return filled;
}

void LoadBootFavorites() {
  auto* table = LocateProtocol<BootFavoritesProtocol>();
  if (table == nullptr) return;
  table->SelectSlot = SelectBootFavorite;
  FillBootFavoriteTable(*table);
  if (table->SlotsLoaded != nullptr) table->SlotsLoaded();
}

void BootFavoriteQuickPick() {
  auto* table = LocateProtocol<BootFavoritesProtocol>();
  const auto setup = GetVariable<SetupVariable>(SetupVariableName);
  if (table == nullptr || !setup || setup->BootPicker == Toggle::Disabled) return;
  // The operating system has named this start's option (an updater, a reboot into another system): that goes first.
  // When it does not start, the road offers the picker after it.
  if (const auto next = ReadBootNext(); next && FindBootOption(*next) != nullptr) return;

  const FilledSlots filled = FillBootFavoriteTable(*table);
  List<BootFavoriteSlotEntry> favorites;
  List<size_t> candidates;
  size_t defaultPosition = 0;
  for (size_t slot = 0; slot < table->Slots.size(); ++slot) {
    if (slot == filled.Default) defaultPosition = favorites.size();
    if (!filled.Candidates[slot]) continue;
    if (IsError(favorites.Append(table->Slots[slot])) || IsError(candidates.Append(*filled.Candidates[slot]))) return;
  }
  if (favorites.empty()) return;

  const uint8_t seconds = setup->BootPickerCountdown == Toggle::Enabled ? setup->BootPickerSeconds : 0;
  BootListEntry(candidates[RunBootPickerPopup(favorites, seconds, defaultPosition)], LegacyGroups::Expanded);
}

}  // namespace tavrel
