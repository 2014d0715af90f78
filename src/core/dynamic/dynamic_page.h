// Pages that list what exists only at run time. A marked statement stands for one item of a list, or is the template
// for all of them.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

struct PageRows {
  List<ControlRecord> Records;
  List<Buffer> Opcodes;    // Of the clones, whose records are good only as long as these.
  bool IsDynamic = false;  // Whether another time may give other rows.
};

// The page's records as they are to be shown now. Only lack of memory fails it.
Result<PageRows> ExpandDynamicPage(PageNumber number);

}  // namespace tavrel
