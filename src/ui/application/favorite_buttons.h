#pragma once

#include "core/setup_data/records.h"
#include "ui/widgets/graphic_button.h"

namespace tavrel {

// Marks or unmarks the question that has the focus, and says so.
void ToggleCurrentFavorite();

// Above the help text: a star that shows whether the focused question is a favorite, and the way to their page.
class FavoriteButtons : public UiObject {
 public:
  FavoriteButtons();

  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  void ToggleFavoritesPage();

  Layer background_;
  GraphicButton star_;
  GraphicButton tab_;
  PageNumber wayBack_;
};

}  // namespace tavrel
