// Language codes such as "en-US", and lists of them that are separated by ';'. No match is an empty view.
#pragma once

#include "base/string.h"

namespace tavrel {

inline constexpr AsciiView FallbackLanguage = "en-US";

// For reading: the first entry that begins with `wanted`, else the last that shares its first subtag.
AsciiView HiiGetBestLanguage(AsciiView supported, AsciiView wanted);

// For writing: the first entry that begins with `wanted`, which loses one subtag after another until there is one.
AsciiView FindBestLanguage(AsciiView supported, AsciiView wanted);

}  // namespace tavrel
