#include "core/forms/unrecoverable_error.h"

#include "uefi/simple_text_output.h"
#include "uefi/system_table.h"

namespace tavrel {

void ShowUnrecoverableError(const char16_t* message) {
  if (gST->ConOut != nullptr) gST->ConOut->OutputString(gST->ConOut, message);
}

}  // namespace tavrel
