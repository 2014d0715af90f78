// Page 0, the root of the menu: the section's own controls, then an entry for each form set and for some built-in
// pages.
#pragma once

#include "core/forms/live_formset.h"

namespace tavrel {

// Makes it the only page of gPageList. `backing` has the live form set of each page of the section, or null.
Status StartMainPage(std::span<LiveFormset* const> backing);

// For the first page of a form set that was parsed.
Status AddFormsetEntry(const PageHeader& page);
// For a page of the section; only some get one.
Status AddBuiltInPageEntry(const PageHeader& page);

void RemoveMainPageEntries(HiiHandle hii);

}  // namespace tavrel
