#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

struct FontInfo;

// Sizes count bytes, the terminator included. A list of languages is separated by semicolons.
struct HiiString {
  static constexpr Guid Id = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;

  Status (*NewString)(HiiString* self, HiiHandle handle, StringId* id, const char* language,
                      const char16_t* languageName, const char16_t* text, const FontInfo* font);
  Status (*GetString)(HiiString* self, const char* language, HiiHandle handle, StringId id, char16_t* text,
                      size_t* size, FontInfo** font);
  Status (*SetString)(HiiString* self, HiiHandle handle, StringId id, const char* language, const char16_t* text,
                      const FontInfo* font);
  Status (*GetLanguages)(HiiString* self, HiiHandle handle, char* languages, size_t* size);
  Status (*GetSecondaryLanguages)(HiiString* self, HiiHandle handle, const char* primary, char* languages,
                                  size_t* size);
};

}  // namespace tavrel::uefi
