// Texts that put a count into words.
#pragma once

#include "base/string.h"

namespace tavrel {

// The text's one conversion takes the count, and each group "{...|...}" is replaced by the form that the count takes.
// Two forms are for one and for the rest ("{second|seconds}"); three for one, a few and many, as the count's last two
// digits tell them apart ("{секунду|секунды|секунд}"). A language whose nouns do not change with the number has no
// groups.
Result<String> FormatCount(StringView format, int64_t count);

}  // namespace tavrel
