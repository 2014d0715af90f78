// The package lists with forms that setup knows of, and their pages in gPageList.
#pragma once

#include "core/forms/package.h"
#include "core/forms/var_stores.h"

namespace tavrel {

enum class PageSource : uint8_t {
  None,
  Section,          // The built-in pages stand for it.
  ParsedInstead,    // It has built-in pages, which are out of date.
  ParsedAsDynamic,  // No built-in page covers it.
};

struct LiveFormset {
  HiiHandle Hii;
  FormsPackage Package;
  PageSource Source = PageSource::None;
  UnstoredValues Unstored;
  size_t Formsets = 0;  // Of its package, those that have pages.
};

inline constinit List<LiveFormset> gLiveFormsets;

inline LiveFormset* FindLiveFormset(HiiHandle hii) {
  return FindIf(gLiveFormsets, [hii](const LiveFormset& formset) { return formset.Hii == hii; });
}

// The first page of a form set that the list of other drivers' forms links to.
inline bool IsListedFormset(const PageHeader& page) {
  return page.Hii != nullptr && page.Flags.Has(PageFlag::DriverTopPage);
}

// Parses the package, and puts its pages in the place of those that it had. A page keeps its number when its form
// is still there with as many controls; the others are appended. A package that cannot be parsed gets no pages,
// which is an error only when memory ran out.
Status LoadFormsetPages(LiveFormset& formset, PageSource source);

// Leaves the pages empty and without a handle. No page changes its number.
void RemoveFormsetPages(HiiHandle hii);

// Subscribes the page's questions to the event groups that they name.
Status RegisterRefreshEvents(const PageRecord& page);

// Applies `renumber(PageNumber)` to every page number in the record.
void RenumberPage(PageRecord& page, auto renumber) {
  page.Number = renumber(page.Number);
  page.Parent = renumber(page.Parent);
  for (ControlRecord& control : page.Controls) {
    control.Page = page.Number;
    if (control.Destination != NoPage) control.Destination = renumber(control.Destination);
  }
}

// To be called once the pages have changed: resolves their links, gives new variables their place in the caches,
// and publishes the number of form sets that no built-in page covers.
Status FinishPageChanges();

}  // namespace tavrel
