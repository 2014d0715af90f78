// The texts in Message, for the board's drivers.
#pragma once

#include "base/string.h"

namespace tavrel::refboard {

// In the user's language.
Result<String> BoardText(StringId id);

// In a box with an Ok button, and in the user's language.
Status ShowMessage(StringId title, StringId message);

}  // namespace tavrel::refboard
