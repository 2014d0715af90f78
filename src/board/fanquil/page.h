#pragma once

#include "board/fanquil/controls.h"
#include "board/fanquil/point_panels.h"

namespace tavrel {

// Lets the user edit and apply the entries of a fan list. Finished when the user leaves.
class FanquilPage : public UiObject {
 public:
  explicit FanquilPage(FanList& fans) : fans_{fans} {}

  Status Initialize();
  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  enum class Moving : uint8_t { No, ByKeys, ByPointer };

  Status CreateParts();

  Response HandleKey(ControlActionCode key);
  Response MovePointByKey(ControlActionCode key);
  Response HandlePointer(ControlActionCode code, Point pointer);
  Response DragPoint(Point pointer);
  bool Hover(std::optional<FanquilFocus> control, bool clicked);

  enum class Pressed : bool { ByKey, ByPointer };
  Response Press(FanquilFocus control, Pressed by);
  void SelectFan(int row);
  Response ConfirmExit();

  FanState& Entry() const { return fans_[row_]; }
  std::optional<PointSelection> Selection() const;
  Rect BoundsOf(FanquilFocus control) const;
  std::optional<FanquilFocus> ControlAt(Point pointer) const;
  void MovePointerToFocus() const;

  FanList& fans_;
  int row_ = 0;
  FanquilFocus focus_;
  std::optional<FanquilFocus> hovered_;
  Moving moving_ = Moving::No;  // The focused point.

  PopupFrame frame_;  // First, so that the other layers are gone when it restores the screen.
  FanScenery scenery_;
  FanGraph graph_;
  PointPanels panels_;
  FanControls controls_;
};

}  // namespace tavrel
