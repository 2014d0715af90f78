/*
 * Serves the HII string protocol straight from the decoded string packages in the HII database, so
 * a change shows in the next export. Calls find the package list with Require and, where they take
 * a language, the package with FindLanguage. An id means the same string in all languages of a
 * list, and NewString keeps it so by growing the packages together.
 */
#include "sim/hii/strings.h"

#include "base/protocol.h"
#include "sim/events.h"
#include "sim/hii/database.h"
#include "uefi/hii_string.h"

namespace tavrel::sim {
namespace {

using uefi::FontInfo;
using uefi::HiiString;

// A null handle is InvalidParameter, while one that is merely unknown is NotFound.
Result<PackageList*> Require(HiiHandle handle) {
  RequireTpl(Tpl::Notify, "The HII string protocol");
  if (handle == nullptr) return Status::InvalidParameter;
  PackageList* list = FindPackageList(handle);
  if (list == nullptr) return Status::NotFound;
  return list;
}

// The pointer goes bad once a package is added to the list, as NewString may do, because the
// packages are in a vector.
StringPackage* FindLanguage(PackageList& list, AsciiView language) {
  return FindIf(list.Strings, [&](const StringPackage& package) { return package.Speaks(language); });
}

// The new id is taken in every language, and is empty in the others.
Status NewString(HiiString*, HiiHandle handle, StringId* id, const char* language, const char16_t* languageName,
                 const char16_t* text, const FontInfo*) {
  if (id == nullptr || language == nullptr || text == nullptr) return Status::InvalidParameter;
  PackageList& list = *TRY(Require(handle));
  // A language new to the list gets its own package, whose id 1 is the language's name, or empty
  // text if none was given.
  if (FindLanguage(list, language) == nullptr)
    list.Strings.push_back({language, {languageName != nullptr ? languageName : u""}});
  // The id follows the longest package, and shorter ones are padded with absent entries up to it.
  // If "en" has 3 strings and "fr" is new, "fr" holds its name and two gaps, and the text gets id
  // 4 in it, while "en" gets empty text there.
  size_t count = 0;
  for (const StringPackage& package : list.Strings) count = std::max(count, package.Strings.size());
  // Checked before the packages grow, since the next id would not fit in a StringId.
  if (count >= std::numeric_limits<StringId>::max()) return Status::OutOfResources;
  for (StringPackage& package : list.Strings) {
    package.Strings.resize(count);
    package.Strings.emplace_back(package.Speaks(language) ? text : u"");
  }
  *id = static_cast<StringId>(count + 1);
  return Status::Success;
}

Status GetString(HiiString*, const char* language, HiiHandle handle, StringId id, char16_t* text, size_t* size,
                 FontInfo** font) {
  if (language == nullptr || id == 0 || size == nullptr) return Status::InvalidParameter;
  PackageList& list = *TRY(Require(handle));
  const StringPackage* package = FindLanguage(list, language);
  if (const std::u16string* found = package != nullptr ? package->Find(id) : nullptr) {
    // No font information is kept with the strings, so the caller is told that there is none.
    if (font != nullptr) *font = nullptr;
    return CopyOut(BytesWithTerminator(*found), size, text);
  }
  // Tells an id that only other languages have from one that none has. The empty text NewString
  // leaves in other languages counts as found, so that comes back as an empty string.
  const bool inAnother =
      std::ranges::any_of(list.Strings, [&](const StringPackage& it) { return it.Find(id) != nullptr; });
  return inAnother ? Status::InvalidLanguage : Status::NotFound;
}

Status SetString(HiiString*, HiiHandle handle, StringId id, const char* language, const char16_t* text,
                 const FontInfo*) {
  if (language == nullptr || id == 0 || text == nullptr) return Status::InvalidParameter;
  StringPackage* package = FindLanguage(*TRY(Require(handle)), language);
  // Ids within the package can be set even if they were skipped before, but the package never
  // grows here; new ids come from NewString.
  if (package == nullptr || id > package->Strings.size()) return Status::NotFound;
  package->Strings[id - 1] = text;
  return Status::Success;
}

Status GetLanguages(HiiString*, HiiHandle handle, char* languages, size_t* size) {
  std::string all;
  for (const StringPackage& package : TRY(Require(handle))->Strings) all += (all.empty() ? "" : ";") + package.Language;
  // A list without string packages is NotFound, not an empty answer.
  return all.empty() ? Status::NotFound : CopyOut(BytesWithTerminator(all), size, languages);
}

Status GetSecondaryLanguages(HiiString*, HiiHandle handle, const char* primary, char* languages, size_t* size) {
  if (primary == nullptr) return Status::InvalidParameter;
  const StringPackage* package = FindLanguage(*TRY(Require(handle)), primary);
  if (package == nullptr || !package->Language.contains(';')) return Status::InvalidLanguage;
  // The extra 1 drops the semicolon: "en-US;en;fr" leaves "en;fr".
  const std::string others = package->Language.substr(package->PrimaryLanguage().size() + 1);
  return CopyOut(BytesWithTerminator(others), size, languages);
}

HiiString gStrings;

}  // namespace

void InstallHiiStrings() {
  gStrings = {NewString, GetString, SetString, GetLanguages, GetSecondaryLanguages};
  InstallOnNewHandle(gStrings);
}

}  // namespace tavrel::sim
