#include "core/hii/languages.h"

#include "core/hii/strings.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

using LanguageCode = std::array<char, 40>;

LanguageCode gPlatformLang;
LanguageCode gInitialLang;

AsciiView OrFallback(const LanguageCode& code) { return FieldText(code).empty() ? FallbackLanguage : FieldText(code); }

Status AddLanguages(AsciiView codes) {
  while (!codes.empty()) {
    const AsciiView code = TakeUntil(codes, ';');
    if (!code.empty()) TRY(gLanguageTable.Append({TRY(AsciiString::From(code)), {}, NoString}));
  }
  return Status::Success;
}

Status NameLanguage(Language& language) {
  language.Name = TRY(HiiGetString(gHiiHandle, Str::LanguageName, language.Code));
  language.NameId = TRY(AddStringToHii(gHiiHandle, language.Name));
  return Status::Success;
}

}  // namespace

Status BuildLanguageTable() {
  gLanguageTable.Clear();
  FirstError error;
  error.Note(AddLanguages(AsciiFromBytes(GetVariableAlloc(PlatformLangCodesVariable).ValueOr({}))));
  if (gLanguageTable.empty()) error.Note(AddLanguages(CurrentLanguage()));
  for (Language& language : gLanguageTable) error.Note(NameLanguage(language));
  return error.Get();
}

AsciiView CurrentLanguage() {
  if (FieldText(gPlatformLang).empty()) ReloadCurrentLanguage();
  return OrFallback(gPlatformLang);
}

AsciiView InitialLanguage() {
  if (FieldText(gInitialLang).empty()) SetFieldText(gInitialLang, CurrentLanguage());
  return FieldText(gInitialLang);
}

void SetCurrentLanguage(AsciiView code) { SetFieldText(gPlatformLang, code); }

void ReloadCurrentLanguage() { SetCurrentLanguage(AsciiFromBytes(GetVariableAlloc(PlatformLangVariable).ValueOr({}))); }

}  // namespace tavrel
