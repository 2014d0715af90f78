#pragma once

#include "refboard/forms/callbacks.h"

namespace tavrel::refboard {

// Installs the table of slots, which the page "Boot Favorites" shows.
Status StartBootFavorites();

// Has the setup driver fill or change that slot.
Status EditBootFavorite(uint8_t slot);

template <uint8_t Slot>
Status EditBootFavorite(const QuestionCall&) {
  return EditBootFavorite(Slot);
}

}  // namespace tavrel::refboard
