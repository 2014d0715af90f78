#pragma once

#include "board/boarvix/frame.h"
#include "board/boarvix/survey.h"

namespace tavrel {

// The board as a picture with hot spots. One view shows at a time: the whole board, or a close-up over it.
class BoarvixPage : public UiObject {
 public:
  Status Initialize();
  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  static constexpr int TicksBetweenPolls = 8;

  bool IsInView(const PlacedComponent& component) const;
  Rect OnScreen(const PlacedComponent& component) const;

  Response HandlePointer(Action& action);
  Response HandleKey(Action& action);
  Response HandleTick();
  Response HighlightNext();
  Response OpenHighlighted();
  Response ShowView(const PlacedComponent* zoomArea);

  BoarvixFrame frame_;
  List<PlacedComponent> components_;
  const PlacedComponent* openZoomArea_ = nullptr;
  const PlacedComponent* highlighted_ = nullptr;  // Always in the view.
  bool showAllHotSpots_ = false;
  int ticksToPoll_ = TicksBetweenPolls;
};

}  // namespace tavrel
