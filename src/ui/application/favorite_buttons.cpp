#include "ui/application/favorite_buttons.h"

#include "core/dynamic/favorites.h"
#include "core/forms/formsets.h"
#include "core/hii/strings.h"
#include "display/layers/graphics_ui.h"
#include "resources/artwork/favorites.h"
#include "resources/string_ids.h"
#include "ui/application/application.h"

namespace tavrel {
namespace {

// Where the button leads when setup has started on the favorites.
constexpr PageNumber FirstTabPage = 3;

struct ButtonMetrics {
  Point Star;
  FontSize Font;
};
constexpr Themed<ButtonMetrics> Metrics{.FullHd = {.Star = {1558, 142}, .Font = {22, 22}},
                                        .Basic = {.Star = {826, 110}, .Font = {14, 14}}};

// A driver's own forms come without the board's pages.
bool HasFavoritesPage() { return !gSendFormSelection; }

std::optional<bool> GetCurrentFavoriteState() {
  const Control* focused = gApplication->FocusedControl();
  return focused != nullptr ? IsFavorite(focused->Record()) : std::nullopt;
}

}  // namespace

void ToggleCurrentFavorite() {
  const Control* focused = gApplication != nullptr ? gApplication->FocusedControl() : nullptr;
  if (const auto marked = focused != nullptr ? ToggleFavorite(focused->Record()) : std::nullopt)
    ShowFadingBalloon(ProgramString(*marked ? Str::AddToFavorite : Str::RemoveFromFavorite));
}

FavoriteButtons::FavoriteButtons() : wayBack_{FirstTabPage} {
  star_.SetImages(*Art::FavoriteStar);
  star_.SetPosition(Metrics->Star);
  tab_.SetImages(*Art::FavoriteTab);
  tab_.SetPosition({star_.Bounds().Right(), Metrics->Star.Y});
  tab_.SetFont(Metrics->Font);
}

Status FavoriteButtons::Draw() {
  if (!HasFavoritesPage()) return Status::Success;
  if (!background_.IsOnScreen()) TRY(CopyBackgroundTo(background_, star_.Bounds().Union(tab_.Bounds())));
  background_.Raise();
  if (const auto marked = GetCurrentFavoriteState()) {
    star_.SetFocus(*marked);
    star_.Draw();
  }
  const bool open = gApplication->CurrentPage == FavoritesPage;
  ButtonPalette palette;
  if (open) palette.Text = palette.HighlightText;
  tab_.SetPalette(palette);
  tab_.SetActive(open);
  tab_.SetText(ProgramString(Str::MyFavorite));
  return tab_.Draw();
}

Response FavoriteButtons::HandleAction(Action& action) {
  if (!HasFavoritesPage() || !action.IsPointer()) return Response::Ignored;
  // Both switch back and forth, so a button that is held down must not repeat.
  if (action.Code() == ControlActionCode::Hold) return Response::Ignored;
  // The star's two looks are taken by the mark; it has none for the pointer.
  if (action.Code() == ControlActionCode::Click && action.PointsAt(star_.Bounds())) {
    ToggleCurrentFavorite();
    return Response::Consumed;
  }
  const Response response = tab_.HandleAction(action);
  if (response == Response::Finished) ToggleFavoritesPage();
  return ConsumedIf(Taken(response));
}

void FavoriteButtons::ToggleFavoritesPage() {
  const PageNumber current = gApplication->CurrentPage;
  if (current != FavoritesPage) wayBack_ = current;
  gApplication->GoToPage(current != FavoritesPage ? FavoritesPage : wayBack_);
}

}  // namespace tavrel
