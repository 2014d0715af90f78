#include "base/protocol.h"
#include "protocols/setup_favorites.h"
#include "refboard/form_ids.h"
#include "refboard/forms/forms.h"

namespace tavrel::refboard {
namespace {

// Numbered in the order of the pages. A board that adds one in a later version would give it the next free index.
constexpr auto Entries = [] {
  std::array<FavoriteEntry, FavoritePrompts.size()> entries{};
  for (size_t index = 0; index < entries.size(); ++index)
    entries[index] = {FavoritePrompts.begin()[index], static_cast<uint16_t>(index)};
  return entries;
}();

constexpr SetupFavoriteProtocol Favorites{Entries.data(), Entries.size()};

}  // namespace

Status StartFavorites() { return InstallOnNewHandle(Favorites); }

}  // namespace tavrel::refboard
