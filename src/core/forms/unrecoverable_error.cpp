#include "core/forms/unrecoverable_error.h"

#include "base/protocol.h"
#include "protocols/post_manager.h"
#include "uefi/simple_text_output.h"
#include "uefi/system_table.h"

namespace tavrel {

void ShowUnrecoverableError(const char16_t* message) {
  constexpr size_t Seconds = 20;
  if (gST->ConOut == nullptr) return;
  const auto* post = LocateProtocol<PostManagerProtocol>();
  if (post == nullptr || IsError(post->DisplayInfoBox(u" Unrecoverable Error", message, Seconds, nullptr)))
    gST->ConOut->OutputString(gST->ConOut, message);
}

}  // namespace tavrel
