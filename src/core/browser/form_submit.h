// Storing or discarding the edits of one page and the pages below it. Other pages keep theirs, also where they share
// a variable.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

struct SaveOutcome;

// The page and those below it, each once: all that its links reach, unless the rest of the menu reaches it without
// passing this page. A link back up, or across to a page that is also reached from above, leads to no page below.
Result<List<PageNumber>> CollectPages(PageNumber first);

// Goes on after a failure.
[[nodiscard]] SaveOutcome SubmitPageValues(PageNumber page);
Status CopyPageValuesToCache(PageNumber page);

}  // namespace tavrel
