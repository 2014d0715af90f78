#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

inline constexpr Guid FixedVariableVendor = "0B7D6E52-3C1A-4E89-9F40-A6D2C8157B3E"_guid;

// Stands in for the setup data section while it lives: an empty main page and the fixed variables, of which the
// first is "Setup" and the others are "Fixed1" to "Fixed30". In the end it frees the forms and the caches as well.
class MinimalSetupData {
 public:
  MinimalSetupData();
  MinimalSetupData(const MinimalSetupData&) = delete;
  ~MinimalSetupData();
};

}  // namespace tavrel
