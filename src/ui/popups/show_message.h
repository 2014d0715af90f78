// The modal messages that every subsystem uses. Each answers with the button that was chosen.
// During POST they stand over what the display shows, and leave it as it was.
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

// The outcome of long work, during which the user may have typed: only a key pressed after the box has appeared
// closes it, so that none of those keys hides the outcome unread.
Result<uint8_t> ShowOutcomeBox(StringView title, StringView message);

// At most one of the two is set.
struct BoxOutcome {
  std::optional<uint8_t> Button;
  std::optional<ExtendedKeyRecord> HotKey;
};

// A hot key ends the box too. Where there are neither hot keys nor buttons, any key does.
Result<BoxOutcome> ShowMessageBoxEx(StringView title, StringView message, MessageBoxType type,
                                    const MessageBoxExtras& extras, std::span<const BoxKey> hotKeys);

// Whether the user says Yes. A box that cannot be shown counts as No.
bool Confirm(const MessageBoxRecord& question);

}  // namespace tavrel
