// The board's own pages, as constant tables name them.
#pragma once

#include "core/setup_data/tables.h"

namespace tavrel {

inline constexpr Guid BoardFormset = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

struct PageLink {
  FormId Form;
  Guid Formset = BoardFormset;

  bool Matches(const PageHeader& page) const {
    const PageIdRecord* identity = GetPageId(page);
    return page.Form == Form && identity != nullptr && identity->Formset == Formset;
  }
};

// The pages that stand at the top level.
inline constexpr PageLink MainPageLinkTable[] = {{0x27C0}, {0x2713}, {0x2718}, {0x271A}, {0x27C1}, {0x271B},
                                                 {0x271E}, {0x272A}, {0x27D8}, {0x27D6}, {0x27DC}};

inline bool IsLinked(std::span<const PageLink> table, const PageHeader& page) {
  return std::ranges::any_of(table, [&](const PageLink& link) { return link.Matches(page); });
}

}  // namespace tavrel
