#pragma once

#include <source_location>

#include "base/debug.h"

namespace tavrel {

// For failures that the form survives: they go to the debug log. Hands the status on.
inline Status ReportIfFailed(Status status, std::source_location where = std::source_location::current()) {
  if (IsError(status)) {
    DebugPrint(DebugLevel::Error, "ASSERT in %s on %i: %s\n", AsciiView{"RequestMail.Fn"}, where.line(),
               AsciiView{"!EFI_ERROR(Status)"});
  }
  return status;
}

}  // namespace tavrel
