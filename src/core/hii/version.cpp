#include "core/hii/version.h"

#include "base/format.h"
#include "core/hii/languages.h"
#include "core/hii/strings.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

constexpr uint32_t MajorVersion = 0x2;
constexpr uint32_t MinorVersion = 0x16;
constexpr uint32_t BuildNumber = 0x1242;

}  // namespace

Result<String> FormatVersionLine(StringView format) { return Format(format, MajorVersion, MinorVersion, BuildNumber); }

Status UpdateVersionStrings() {
  for (const Language& language : gLanguageTable) {
    const String format = TRY(HiiGetString(gHiiHandle, Str::VersionLine, language.Code));
    const auto set = HiiSetString(gHiiHandle, Str::VersionLine, language.Code, TRY(FormatVersionLine(format)));
    // The platform may offer a language that we lack.
    if (set.Error() != Status::InvalidLanguage) TRY(set.Error());
  }
  return Status::Success;
}

}  // namespace tavrel
