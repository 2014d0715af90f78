// What the user is told when an exchange with the board maker's servers fails: words that say whose failure it was.
#pragma once

#include <optional>

#include "resources/string_ids.h"
#include "uefi/status.h"

namespace tavrel {

// The words of the step that failed, for what the ones that every step shares do not tell.
struct StepWords {
  StringId Cancelled;  // After Esc.
  StringId Otherwise;
  std::optional<StringId> Unreached;  // The server could not be reached.
  std::optional<StringId> Failed;     // It answered too late, or not as it should.
};

// The server's own error, an answer larger than can be kept and a disk without room for it are told alike wherever
// they happen; the step has the words for the rest.
StringId DescribeDownloadFailure(Status status, const StepWords& step);

}  // namespace tavrel
