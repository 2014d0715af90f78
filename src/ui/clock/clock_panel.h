#pragma once

#include "ui/clock/picker_panel.h"

namespace tavrel {

// A clock face, above the hour, minute and second as numbers.
class ClockPanel : public PickerPanel {
 public:
  explicit ClockPanel(TimeEditor& editor);

  // Of the numbers with their arrows.
  int NeededWidth() const;
  void SetBounds(const Rect& bounds);

  Status Draw() override;
  // Pointer actions only.
  Response HandleAction(Action& action) override;

 private:
  Status DrawFace() const;

  Rect faceArea_;
  Rect textBox_;
  std::array<NumberField, 3> fields_{};
};

}  // namespace tavrel
