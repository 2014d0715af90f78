#pragma once

#include "base/secret.h"

namespace tavrel {

enum class EntryKind : uint8_t {
  Plain,
  Password,  // Masked, and printable ASCII only.
};

// Asks for one line of at most `maximum` characters in a window on the running graphical screen. The title is one of
// our own strings. Status::Unsupported when the user cancels.
Result<Secret> PopupEntryString(StringId title, size_t maximum, EntryKind kind, StringView proposal = {});

}  // namespace tavrel
