// A mail in MIME form. All that the user wrote is encoded, so no line of it can pass for a header or a command.
#pragma once

#include "base/string.h"
#include "protocols/mail_send.h"
#include "uefi/runtime_services.h"

namespace tavrel::refboard {

// The texts are Latin-1.
struct Mail {
  AsciiView Sender;
  AsciiView Recipient;
  AsciiView Subject;
  AsciiView Body;
  std::span<const RequestAttachment> Attachments;
  uefi::Time Written;  // by the board's clock
  uint64_t Serial;     // never the same twice on one board, so that with the time it makes the message's identity
};

// Whether it can stand between angle brackets as it is.
bool IsPlainAddress(AsciiView address);

// Every line ends with CR LF, and none begins with a dot.
Result<AsciiString> ComposeMessage(const Mail& mail);

}  // namespace tavrel::refboard
