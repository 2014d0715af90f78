#include "core/dynamic/shared_strings.h"

namespace tavrel {
namespace {

struct SharedString {
  HiiHandle Hii;
  String Text;
  StringId Id;
};

// They outlast a run of setup, as the strings themselves do.
constinit List<SharedString> gSharedStrings;

}  // namespace

Result<StringId> GetSharedStringId(HiiHandle hii, StringView text) {
  const SharedString* known =
      FindIf(gSharedStrings, [&](const SharedString& string) { return string.Hii == hii && string.Text == text; });
  if (known != nullptr) {
    // A driver that replaces its strings takes ours away with them.
    const auto stored = HiiGetString(hii, known->Id);
    if (stored.Error() == Status::OutOfResources) return stored.Error();
    if (stored && *stored == text) return known->Id;
    gSharedStrings.RemoveAt(known - gSharedStrings.data());
  }
  const StringId id = TRY(AddStringToHii(hii, text));
  TRY(gSharedStrings.Append({hii, TRY(String::From(text)), id}));
  return id;
}

}  // namespace tavrel
