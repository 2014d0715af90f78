#pragma once

#include <span>

#include "protocols/boot_favorites.h"

namespace tavrel {

// A screen of its own with a large icon for each favourite. Answers with the chosen one's position, which is the
// default after Escape, at the end of the countdown, or when nothing can be shown. With 0 seconds it waits for ever.
size_t RunBootPickerPopup(std::span<const BootFavoriteSlotEntry> favorites, uint8_t seconds, size_t defaultPosition);

}  // namespace tavrel
