// The languages that the platform offers, and the one in use.
#pragma once

#include "base/variable.h"
#include "core/hii/language_codes.h"

namespace tavrel {

inline constexpr VariableName PlatformLangVariable = GlobalVariable(u"PlatformLang");
inline constexpr VariableName PlatformLangCodesVariable = GlobalVariable(u"PlatformLangCodes");

struct Language {
  AsciiString Code;
  // What the language calls itself.
  String Name;
  // That name as one of our own strings, the same in every language; NoString when it could not be added.
  StringId NameId;
};

// In the order of PlatformLangCodes. Empty until it is built.
inline constinit List<Language> gLanguageTable;

// Without PlatformLangCodes the table holds the current language alone. Short of memory, it holds what it could.
Status BuildLanguageTable();

// PlatformLang as it was last read, or English while there is no such variable.
AsciiView CurrentLanguage();
// The language that was current when one was first needed.
AsciiView InitialLanguage();
// Neither touches the variable.
void SetCurrentLanguage(AsciiView code);
void ReloadCurrentLanguage();

}  // namespace tavrel
