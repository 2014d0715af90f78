#pragma once

#include "board/boarvix/component.h"

namespace tavrel {

struct ChipLabel {
  using Component = class BoarvixChipLabel;
};

// A chip or connector about which there is only its label to say, in up to three lines.
class BoarvixChipLabel : public BoarvixComponent {
 public:
  explicit BoarvixChipLabel(const ChipLabel&) {}

  void Describe(InfoLines& lines, Audience) const override;
};

struct ZoomArea {
  using Component = class BoarvixZoomArea;

  BoardView Target;
};

// A part of the board that has a close-up, which is its row's picture.
class BoarvixZoomArea : public BoarvixComponent {
 public:
  explicit BoarvixZoomArea(const ZoomArea& area) : target_{area.Target} {}

  void Describe(InfoLines& lines, Audience) const override { lines.AddState(Str::ClickToEnlarge); }
  std::optional<BoardView> Target() const override { return target_; }

 private:
  BoardView target_;
};

}  // namespace tavrel
