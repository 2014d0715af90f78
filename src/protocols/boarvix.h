// The board browser, installed before the first interactive screen.
#pragma once

#include "uefi/types.h"

namespace tavrel {

struct BoarvixProtocol {
  static constexpr Guid Id = "1CAD0593-9785-4C4C-8BFD-3B0FA2530342"_guid;

  // Comes back when the user has closed the page.
  Status (*ShowBoarvixPage)();
  // "System Configuration:" and what is in each slot and port, every line ended by a line feed. It needs no screen.
  // The text is stored in `text` and also returned: a pool block of the caller's, or null when memory has run out.
  char16_t* (*GetSystemConfigText)(char16_t** text);
};

}  // namespace tavrel
