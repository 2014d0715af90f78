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

// Each says what it follows (ui_object.h): a box after a wait takes only the keys pressed once it is drawn.
Result<uint8_t> ShowMessageBox(StringView title, StringView message, MessageBoxType type = MessageBoxType::Ok,
                               Opened opened = Opened::ByKey);
Result<uint8_t> RunMessageBox(const MessageBoxRecord& box, MessageBoxType type = MessageBoxType::Ok,
                              Opened opened = Opened::ByKey);

// The outcome of long work, during which the user may have typed: an Ok box after a wait.
Result<uint8_t> ShowOutcomeBox(StringView title, StringView message);
Result<uint8_t> RunOutcomeBox(const MessageBoxRecord& box);

// At most one of the two is set.
struct BoxOutcome {
  std::optional<uint8_t> Button;
  std::optional<ExtendedKeyRecord> HotKey;
};

// A hot key ends the box too. Where there are neither hot keys nor buttons, any key does.
Result<BoxOutcome> ShowMessageBoxEx(StringView title, StringView message, MessageBoxType type,
                                    const MessageBoxExtras& extras, std::span<const BoxKey> hotKeys,
                                    Opened opened = Opened::ByKey);

// Whether the user says Yes. A box that cannot be shown counts as No.
bool Confirm(const MessageBoxRecord& question);

}  // namespace tavrel
