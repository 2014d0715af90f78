// The modal messages that every subsystem uses. Each answers with the button that was chosen.
#pragma once

#include "ui/popups/message_box.h"

namespace tavrel {

// A box made of our own strings.
struct MessageBoxRecord {
  StringId Title;
  StringId Message;
};

Result<uint8_t> ShowMessageBox(StringView title, StringView message, MessageBoxType type = MessageBoxType::Ok);
Result<uint8_t> RunMessageBox(const MessageBoxRecord& box, MessageBoxType type = MessageBoxType::Ok);

// Whether the user says Yes. A box that cannot be shown counts as No.
bool Confirm(const MessageBoxRecord& question);

}  // namespace tavrel
