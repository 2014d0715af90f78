// What another maker's form set is called in front of the user: on its row in the list of drivers' forms, and
// wherever a line or a sentence speaks of it.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// The title of the form set that the page belongs to, which need not be the first of its package list, without the
// blanks around it. Where the list of drivers' forms holds another package list's form set of that title, as each
// network card brings its own copy of the same forms, the network address of the page's card follows it. Empty for a
// page without a live form set.
Result<String> GetFormsetName(const PageHeader& page);

}  // namespace tavrel
