// The questions that the user has collected on the favorites page. The board says which can be; its page has a copy
// of each, and those that are not marked are hidden there.
#pragma once

#include "core/expressions/conditions.h"

namespace tavrel {

inline constexpr PageNumber FavoritesPage = 4;

// Now, or when the board's table appears. The marks then last for the boot, and are stored with the other settings.
Status LoadSetupFavorites();
Status SaveSetupFavorites();

// Nothing for a question that cannot be a favorite.
std::optional<bool> IsFavorite(const ControlRecord& question);
// Answers with the new state.
std::optional<bool> ToggleFavorite(const ControlRecord& question);

ConditionResult FavoriteFilterItem(ConditionResult result, const ControlRecord& control);

}  // namespace tavrel
