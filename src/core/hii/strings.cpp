#include "core/hii/strings.h"

#include "base/scope.h"
#include "core/hii/languages.h"
#include "core/hii/protocols.h"

namespace tavrel {
namespace {

Result<String> GetStringExactly(HiiHandle handle, StringId id, AsciiView language) {
  const AsciiString code = TRY(AsciiString::From(language));
  return String::Adopt(TRY(FetchSized<char16_t>([&](size_t* size, char16_t* text) {
    return gHiiString->GetString(gHiiString, code.CString(), handle, id, text, size, nullptr);
  })));
}

AsciiView ChooseLanguage(AsciiView supported, AsciiView wanted) {
  for (const AsciiView candidate : {wanted, InitialLanguage(), FallbackLanguage}) {
    if (const AsciiView best = HiiGetBestLanguage(supported, candidate); !best.empty()) return best;
  }
  return TakeUntil(supported, ';');
}

Result<String> HiiGetStringBestLanguage(HiiHandle handle, StringId id, AsciiView wanted) {
  const AsciiString supported = TRY(HiiGetSupportedLanguages(handle));
  auto text = GetStringExactly(handle, id, ChooseLanguage(supported, wanted));
  for (AsciiView rest = supported; text.Error() == Status::InvalidLanguage && !rest.empty();) {
    text = GetStringExactly(handle, id, TakeUntil(rest, ';'));
  }
  return text;
}

// The platform's languages that the package list can hold; the current one until the language table is built.
Result<List<AsciiView>> WritableLanguages(HiiHandle handle) {
  const AsciiString supported = TRY(HiiGetSupportedLanguages(handle));
  List<AsciiView> codes;
  for (const Language& language : gLanguageTable) TRY(codes.Append(language.Code));
  if (codes.empty()) TRY(codes.Append(CurrentLanguage()));
  codes.RemoveIf([&](AsciiView code) { return FindBestLanguage(supported, code).empty(); });
  if (codes.empty()) return Status::InvalidLanguage;
  return codes;
}

}  // namespace

Result<String> HiiGetString(HiiHandle handle, StringId id, AsciiView language) {
  handle = ResolveHiiHandle(handle);
  if (id == NoString || handle == nullptr) return Status::NotFound;
  auto text = HiiGetStringBestLanguage(handle, id, language.empty() ? CurrentLanguage() : language);
  if (text || text.Error() == Status::OutOfResources) return text;
  return GetStringExactly(handle, id, FallbackLanguage);
}

String GetHiiStringSafe(HiiHandle handle, StringId id) { return HiiGetString(handle, id).ValueOr({}); }

StringView WithoutPadding(StringView text) {
  constexpr StringView Blanks = u" \t\u00A0\u3000";
  const size_t first = text.find_first_not_of(Blanks);
  return first == StringView::npos ? StringView{} : text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

Result<AsciiString> HiiGetSupportedLanguages(HiiHandle handle) {
  return AsciiString::Adopt(TRY(FetchSized<char>([&](size_t* size, char* languages) {
    return gHiiString->GetLanguages(gHiiString, ResolveHiiHandle(handle), languages, size);
  })));
}

Result<StringId> HiiSetString(HiiHandle handle, StringId id, AsciiView language, StringView text) {
  handle = ResolveHiiHandle(handle);
  const AsciiString supported = TRY(HiiGetSupportedLanguages(handle));
  const AsciiString code = TRY(AsciiString::From(FindBestLanguage(supported, language)));
  if (code.empty()) return Status::InvalidLanguage;
  String terminated = TRY(String::From(text));
  const ScopeExit wipe{[&] { terminated.Wipe(); }};  // Drivers get passwords as strings.
  if (id == 0) {
    TRY(gHiiString->NewString(gHiiString, handle, &id, code.CString(), nullptr, terminated.CString(), nullptr));
  } else {
    TRY(gHiiString->SetString(gHiiString, handle, id, code.CString(), terminated.CString(), nullptr));
  }
  return id;
}

// A language whose package is shorter than the others refuses the new id. The string is then added there instead, and
// the others take that id. There is one round for each language at most.
Result<StringId> AddStringToHii(HiiHandle handle, StringView text) {
  const List<AsciiView> languages = TRY(WritableLanguages(handle));
  const AsciiView* addedIn = languages.begin();
  const StringId firstId = TRY(HiiSetString(handle, 0, *addedIn, text));
  StringId id = firstId;
  for (size_t round = 0; round < languages.size(); ++round) {
    addedIn = FindIf(languages, [&](const AsciiView& language) {
      return &language != addedIn && !HiiSetString(handle, id, language, text);
    });
    if (addedIn == nullptr) return id;
    const auto added = HiiSetString(handle, 0, *addedIn, text);
    if (!added) break;
    id = *added;
  }
  return firstId;
}

Result<StringId> SetStringAllLanguages(HiiHandle handle, StringId id, StringView text) {
  FirstError error;
  for (const AsciiView language : TRY(WritableLanguages(handle))) {
    const auto set = HiiSetString(handle, id, language, text);
    error.Note(set.Error());
    id = set.ValueOr(id);
  }
  TRY(error.Get());
  return id;
}

}  // namespace tavrel
