#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

// The two versions differ only in their language codes. The names stay the driver's.
// The firmware's table: it is made by aggregate initialisation, so it has no constructor to hide.
template <typename Self>
struct ComponentNameFunctions {  // NOLINT(bugprone-crtp-constructor-accessibility)
  Status (*GetDriverName)(Self* self, const char* language, const char16_t** name);
  Status (*GetControllerName)(Self* self, Handle controller, Handle child, const char* language, const char16_t** name);
  const char* SupportedLanguages;
};

// Three-letter codes, as "eng".
struct ComponentName : ComponentNameFunctions<ComponentName> {
  static constexpr Guid Id = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;
};

// Codes as "en-US".
struct ComponentName2 : ComponentNameFunctions<ComponentName2> {
  static constexpr Guid Id = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;
};

}  // namespace tavrel::uefi
