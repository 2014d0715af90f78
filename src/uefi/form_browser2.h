#pragma once

#include "uefi/hii_config_access.h"

namespace tavrel::uefi {

struct ScreenDescriptor {
  size_t LeftColumn;
  size_t RightColumn;
  size_t TopRow;
  size_t BottomRow;
};

struct FormBrowser2 {
  static constexpr Guid Id = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;

  Status (*SendForm)(FormBrowser2* self, const HiiHandle* handles, size_t handleCount, const Guid* formSet,
                     uint16_t formId, const ScreenDescriptor* screen, BrowserActionRequest* request);
  Status (*BrowserCallback)(FormBrowser2* self, size_t* resultsSize, char16_t* results, bool retrieve,
                            const Guid* variableGuid, const char16_t* variableName);
};

}  // namespace tavrel::uefi
