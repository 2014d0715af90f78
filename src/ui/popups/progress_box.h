#pragma once

#include "ui/graphics_session.h"
#include "ui/popups/message_box.h"

namespace tavrel {

// A box with a progress bar, on the screen from Open until it is destroyed. It takes no input.
// Each call brings the screen up to date.
class ProgressBox : Pinned {
 public:
  // MessageBoxType::NoButtons leaves the bar out.
  static Result<Owned<ProgressBox>> Open(StringView title, StringView message,
                                         MessageBoxType type = MessageBoxType::Progress);

  // Without a message, the one on show stays.
  Status Update(uint32_t total, uint32_t current, std::optional<StringView> message = {});

 private:
  BorrowedScreen screen_;
  MessageBox box_;
  bool drawn_ = false;
};

}  // namespace tavrel
