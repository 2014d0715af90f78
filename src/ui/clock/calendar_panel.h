#pragma once

#include "ui/clock/picker_panel.h"

namespace tavrel {

// A month with its weekdays; for an alarm, 31 days and "Every day".
class CalendarPanel : public PickerPanel {
 public:
  explicit CalendarPanel(TimeEditor& editor);

  Size Extent() const { return bounds_.Extent(); }
  void SetPosition(Point position);

  Status Draw() override;
  // Pointer actions only.
  Response HandleAction(Action& action) override;

 private:
  int FirstDay() const { return editor_.IsAlarm() ? EveryDay : 1; }
  // Row -1 is the one above the days.
  Rect Cell(int column, int row) const;
  Rect DayArea(int day) const;
  Status DrawHeader();
  Status DrawDay(int day) const;
  Response HandleDays(Action& action);

  Rect bounds_;
  int cellWidth_ = 0;
  int columnGap_ = 0;
  std::array<NumberField, 2> header_{};
  std::optional<int> hoverDay_;
};

}  // namespace tavrel
