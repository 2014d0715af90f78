#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

struct UnicodeCollation {
  static constexpr Guid Id = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;
  // The first version has the same functions and three-letter language codes.
  static constexpr Guid Version1Id = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;

  ptrdiff_t (*StriColl)(UnicodeCollation* self, const char16_t* left, const char16_t* right);
  bool (*MetaiMatch)(UnicodeCollation* self, const char16_t* text, const char16_t* pattern);
  void (*StrLwr)(UnicodeCollation* self, char16_t* text);
  void (*StrUpr)(UnicodeCollation* self, char16_t* text);
  void* FatToStr;
  void* StrToFat;
  const char* SupportedLanguages;
};

}  // namespace tavrel::uefi
