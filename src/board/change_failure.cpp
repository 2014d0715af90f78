/*
 * Shows a failed status in a message box and returns the status it was given, even when the box
 * cannot be shown.
 */
#include "board/change_failure.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "resources/string_ids.h"
#include "ui/popups/show_message.h"

namespace tavrel {

Status ShowIfChangeFailed(Status status) {
  if (!IsError(status)) return status;
  const String message = Format(ProgramString(Str::ChangeFailed).View(), status).ValueOr({});
  std::ignore = ShowOutcomeBox(ProgramString(Str::Error), message);
  return status;
}

}  // namespace tavrel
