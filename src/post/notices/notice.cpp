#include "post/notices/notice.h"

#include "core/browser/setup_calls.h"
#include "post/keys/key_polling.h"
#include "post/screen/messages.h"
#include "uefi/system_table.h"

namespace tavrel {

void BeginNotice() {
  EnsurePostScreen();
  // It would take the answer away from us. The road is about to poll by itself anyway.
  StopPostKeyTimer();
  SwitchToPostScreen();
}

std::optional<uefi::ScanCode> ReadNoticeKey() {
  uefi::InputKey key{};
  if (gST->ConIn == nullptr || IsError(gST->ConIn->ReadKeyStroke(gST->ConIn, &key))) return std::nullopt;
  return key.Scan;
}

}  // namespace tavrel
