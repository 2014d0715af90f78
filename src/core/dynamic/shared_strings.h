#pragma once

#include "core/hii/strings.h"

namespace tavrel {

// A string of the package list that reads so in every language. Strings cannot be taken out of a package and their
// ids run out, so a text is added only the first time that it is asked for.
Result<StringId> GetSharedStringId(HiiHandle hii, StringView text);

}  // namespace tavrel
