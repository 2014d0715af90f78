// Storing or discarding the edits of one page and the pages below it. Other pages keep theirs, also where they share
// a variable.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

struct SaveOutcome;

// The page and all that its links reach, each once.
Result<List<PageNumber>> CollectPages(PageNumber first);

// Goes on after a failure.
[[nodiscard]] SaveOutcome SubmitPageValues(PageNumber page);
Status CopyPageValuesToCache(PageNumber page);

}  // namespace tavrel
