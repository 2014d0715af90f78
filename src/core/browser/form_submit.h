// Storing or discarding the edits of one page and the pages below it. Other pages keep theirs, also where they share
// a variable.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// Goes on after a failure, and returns the first.
[[nodiscard]] Status CopyPageValuesToVariables(PageNumber page);
Status CopyPageValuesToCache(PageNumber page);

}  // namespace tavrel
