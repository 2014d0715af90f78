// Goes through the component table and finds out what the machine has.
#pragma once

#include "board/boarvix/component_table.h"

namespace tavrel {

struct PlacedComponent {
  // In the picture of its view.
  Rect HotSpot() const { return Component->HotSpot(Row->Area); }
  InfoLines Describe(Audience audience) const;

  const ComponentRow* Row;
  Owned<BoarvixComponent> Component;
};

// In the table's order. A row that is not fitted, or that has lost to an alternative, stays out from then on.
Result<List<PlacedComponent>> BuildBoarvixComponents(Audience audience);

}  // namespace tavrel
