#pragma once

#include "ui/widgets/scrollbar.h"

namespace tavrel {

// Offers a pointer action to the scrollbar of a list that lies in `area`, and counts the wheel in. When the answer is
// Finished, `first` has moved, perhaps beyond the list's ends.
inline Response ScrollRows(Action& action, Scrollbar& scrollbar, const Rect& area, int& first) {
  if (action.PointsAt(area) && action.Pointer.Wheel != 0) {
    first += action.Pointer.Wheel;
    return Response::Finished;
  }
  const Response response = scrollbar.HandleAction(action);
  if (response != Response::Finished) return response;
  switch (const auto [what, wanted] = scrollbar.Request(); what) {
    case ScrollRequest::LineUp: --first; break;
    case ScrollRequest::LineDown: ++first; break;
    case ScrollRequest::ShowFrom: first = wanted; break;
  }
  return response;
}

}  // namespace tavrel
