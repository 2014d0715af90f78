#pragma once

#include "ui/widgets/graphic_button.h"

namespace tavrel {

// The line below the tabs that shows the way to a page below the top level, behind a button that leads back.
class PagePath : public UiObject {
 public:
  PagePath();

  // The tab's title, then the name of each row that was followed. Fewer than two names empty the line.
  Status SetNames(std::span<const String> names);

  Status Draw() override;
  // Finished when the button was pressed.
  Response HandleAction(Action& action) override;

 private:
  Rect TextArea() const;

  String path_;
  GraphicButton backButton_;
  Layer background_;
};

}  // namespace tavrel
