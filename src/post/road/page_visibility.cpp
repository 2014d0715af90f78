#include "post/road/page_visibility.h"

#include "post/road/boot_flow.h"
#include "ui/application/tab_order.h"

namespace tavrel {
namespace {

// The root form, which only links to the tabs.
constexpr PageLink HiddenPageLinkTable[] = {{0x2710}};

// For the ordinary boot flow. Any other shows every top page.
constexpr PageLink TabOrderTable[] = {{0x27C0}, {0x27C1}, {0x271B}, {0x271E}, {0x272A}, {0x27D8}, {0x27D6}, {0x27DC}};

}  // namespace

void ApplyPageVisibilityTables() {
  for (PageRecord& page : gPageList) {
    if (IsLinked(MainPageLinkTable, page)) page.Parent = MainPage;
    if (IsLinked(HiddenPageLinkTable, page)) {
      page.Flags.Clear(PageFlag::DriverTopPage);
      page.Flags.Set(PageFlag::Hidden);
    }
  }
  gTabOrder = gBootFlow == BootFlow::Normal ? TabOrderTable : std::span<const PageLink>{};
}

}  // namespace tavrel
