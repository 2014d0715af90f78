#include "ui/application/tab_order.h"

#include "core/setup_data/tables.h"

namespace tavrel {

bool IsTopPage(const PageHeader& page) {
  return page.Hii != nullptr && page.Number != MainPage && page.Parent == MainPage && !page.Flags.Has(PageFlag::Hidden);
}

Result<List<PageNumber>> ListTabPages() {
  List<PageNumber> tabs;
  for (const PageLink& link : gTabOrder) {
    for (const PageRecord& page : gPageList) {
      if (IsTopPage(page) && link.Matches(page)) TRY(tabs.Append(page.Number));
    }
  }
  // The order names the board's own pages, which a driver's SendForm does not show.
  if (!tabs.empty()) return tabs;
  for (const PageRecord& page : gPageList) {
    if (IsTopPage(page)) TRY(tabs.Append(page.Number));
  }
  return tabs;
}

Result<List<PageNumber>> PathToPage(PageNumber page) {
  List<PageNumber> path;
  for (; page != MainPage && page < gPageList.size() && std::ranges::count(path, page) == 0;
       page = gPageList[page].Parent) {
    TRY(path.Insert(0, page));
  }
  return path;
}

}  // namespace tavrel
