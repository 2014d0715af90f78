#pragma once

#include "board/boarvix/info_lines.h"
#include "ui/popups/popup_window.h"

namespace tavrel {

// The window, with the picture of the board in the middle of the screen. Each Draw paints all of it afresh.
class BoarvixFrame : public PopupWindow {
 public:
  void Initialize();
  Status Draw() override;
  Response HandleAction(Action& action) override;

  Rect Picture() const { return picture_; }
  // Where a close-up lies on the screen.
  Rect PlaceOf(const Guid& closeUp) const;

  // Over what Draw has shown.
  Status DrawCloseUp(const Guid& closeUp);
  void DrawInfoLines(const InfoLines& lines) const;

 private:
  Rect picture_;
  Layer dimming_;
};

}  // namespace tavrel
