// Which pages are tabs, and in which order.
#pragma once

#include "core/forms/page_links.h"

namespace tavrel {

// When not empty, the tabs are exactly the top pages that it names. Otherwise they are all top pages.
inline std::span<const PageLink> gTabOrder;

// A live page without a parent that is not hidden.
bool IsTopPage(const PageHeader& page);
Result<List<PageNumber>> ListTabPages();

// The page and its ancestors, the topmost first. It ends where the parents run in a circle.
Result<List<PageNumber>> PathToPage(PageNumber page);

}  // namespace tavrel
