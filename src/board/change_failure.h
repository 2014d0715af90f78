#pragma once

#include "uefi/status.h"

namespace tavrel {

// For a page that has tried to change setup's working copy: tells the user of an error, and hands the status back.
Status ShowIfChangeFailed(Status status);

}  // namespace tavrel
