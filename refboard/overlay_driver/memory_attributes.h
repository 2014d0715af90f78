// The firmware's table of the attributes of runtime memory, which the operating system maps that memory by.
#pragma once

#include "base/string.h"

namespace tavrel::refboard {

// The firmware records the code of runtime images only for those that it loads before its end of DXE; the pages of a
// later one are in its table as data, not executable. From ExitBootServices on, the table that the operating system
// finds has the code sections of this image as code, read-only and executable.
Status RecordCodeOf(Handle image);

}  // namespace tavrel::refboard
