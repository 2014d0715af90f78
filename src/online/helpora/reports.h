// What a request says about the machine. It is all in English, whatever language setup shows.
#pragma once

#include "base/string.h"

namespace tavrel {

// A line for each reading that the board's monitor has; the handle may be null.
Result<String> BuildHardwareMonitorText(HiiHandle monitorStrings);

// A line for each choice and each number of setup, as it stands in the working cache; "***" marks those that differ
// from their default. Texts, and so passwords, are never in it.
Result<String> BuildSetupItemDump();

}  // namespace tavrel
