#include "refboard/forms/boot_favorites.h"

#include "base/protocol.h"
#include "protocols/boot_favorites.h"
#include "refboard/form_ids.h"
#include "refboard/forms/forms.h"
#include "refboard/log.h"

namespace tavrel::refboard {
namespace {

constexpr std::array<StringId, BootFavoritesProtocol::SlotCount> Rows{
    ValueText::BootFavorite1, ValueText::BootFavorite2, ValueText::BootFavorite3, ValueText::BootFavorite4,
    ValueText::BootFavorite5, ValueText::BootFavorite6, ValueText::BootFavorite7, ValueText::BootFavorite8,
};

void ShowSlots();

constinit BootFavoritesProtocol gFavorites{.SlotsLoaded = ShowSlots};

Status ShowSlot(size_t slot) {
  const BootFavoriteSlotEntry& entry = gFavorites.Slots[slot];
  if (!entry.IsFilled() && entry.Description[0] != 0) {
    return SetValueTextFrom(Rows[slot], Message::BootFavoriteMissing,
                            PackArguments(slot + 1, FieldText(entry.Description)));
  }
  const StringView format = entry.IsFilled() ? u"%d. %s · %s" : u"%d. ---";
  return SetValueText(Rows[slot], TRY(Format(format, slot + 1, FieldText(entry.Name), FieldText(entry.Description))));
}

void ShowSlots() {
  for (size_t slot = 0; slot < Rows.size(); ++slot) ShowSlot(slot);
}

}  // namespace

Status StartBootFavorites() { return InstallOnNewHandle(gFavorites); }

Status EditBootFavorite(uint8_t slot) {
  if (gFavorites.SelectSlot == nullptr) return Status::Unsupported;
  Log("boot favorite %d edited: %r", slot + 1, gFavorites.SelectSlot(slot));
  ShowSlots();
  return Status::Success;
}

}  // namespace tavrel::refboard
