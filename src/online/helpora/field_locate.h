#pragma once

#include "online/helpora/request.h"

namespace tavrel {

// Which part of the form has the focus, in the order in which Tab visits them. The contact fields come first.
enum class FieldLocate : uint8_t { FirstField, Attach = ContactFieldCount, Delete, Issue, Note, Submit, Cancel };

enum class InputDevice : bool { Keyboard, Pointer };

// To the debug log.
void PrintFieldLocate(FieldLocate place, InputDevice movedBy);

}  // namespace tavrel
