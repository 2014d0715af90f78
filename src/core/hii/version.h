#pragma once

#include "base/string.h"

namespace tavrel {

// Fills our three version numbers into a line such as "Version %x.%02x.%04x.".
Result<String> FormatVersionLine(StringView format);

// Does so to our own version string, in every language of the platform.
Status UpdateVersionStrings();

}  // namespace tavrel
