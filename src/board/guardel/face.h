#pragma once

#include "board/guardel/schedule_editor.h"
#include "display/layers/layer.h"

namespace tavrel {

// What the Guardel page shows above its buttons: the legend, and the week with its marks and its cursor.
class GuardelFace {
 public:
  Status Initialize(const Rect& page);

  Status Draw(const ScheduleEditor& schedule);
  Status DrawCursor(GridPlace place) const;

  std::optional<GridPlace> PlaceAt(Point position) const;

 private:
  Rect BoundsOf(GridPlace place) const;
  Status DrawLegend() const;
  Status DrawTooltip(GridPlace cell) const;

  Layer grid_;
  Point legend_;
};

}  // namespace tavrel
