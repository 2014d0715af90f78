// The debug log. Tests wait on its lines, so the board logs whatever they cannot see in another way.
#pragma once

#include "base/format.h"

namespace tavrel::refboard {

void UseLogWriter(void (*write)(AsciiView text));

// From now on status codes appear as "status: progress 0x03050007", and debug messages as they stand.
Status StartStatusCodeLog();

void VLog(AsciiView format, FormatArguments arguments);

// One line, which begins with "board: ".
void Log(AsciiView format, const auto&... arguments) { VLog(format, PackArguments(arguments...)); }

}  // namespace tavrel::refboard
