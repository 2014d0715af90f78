// Carries a support request away. The server, the recipient and the encoding are the board's business.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace tavrel {

struct RequestAttachment {
  const char16_t* Name;
  const uint8_t* Data;
  uint32_t Size;
  uint32_t Reserved;
};
static_assert(sizeof(RequestAttachment) == 24);

using MailHandle = void*;

// All texts are Latin-1, the wide ones too. Only the body has control characters: tabs and line ends.
//
// The server is the driver's, and so is the time it gives it: MailConnect and SendMail each end within the driver's
// deadline for the exchange, and when the user presses Esc, which the driver hears of through the console's key
// notification while it waits. A server may take ten minutes to answer the end of a message (RFC 5321), and one given
// up on sooner may keep it all the same. Their failures tell the user what went wrong:
//   Status::NoResponse        (MailConnect) the server was not reached; (SendMail) the whole message went to the
//                             server, which did not answer it before the user pressed Esc or the wait for it ended,
//                             so that the server may have the request
//   Status::Aborted           the user pressed Esc, before the whole message had gone
//   Status::Timeout           the server took too long, before the whole message had gone
//   Status::NotReady          the server cannot take the request now, and may later
//   Status::InvalidParameter  (SendMail) the sender's address was refused, by the driver or the server
//   Status::AccessDenied      (SendMail) the server refused the recipient for good
//   Status::Unsupported       the server refused the request for good
//   Status::ProtocolError     the server broke off, or answered what was not asked
//   any other                 from MailConnect, the server was not reached; from SendMail, the exchange broke off
struct MailSendProtocol {
  static constexpr Guid Id = "261500CD-A3AE-483D-991F-A3A576A4B69D"_guid;

  // Steps count from 0, and the bar is full after the thirteenth.
  using ProgressCallback = void (*)(uint32_t step);

  Status (*BeginMail)(MailHandle* mail, const char16_t* sender);
  Status (*EndMail)(MailHandle mail);
  Status (*MailConnect)(MailHandle mail);
  Status (*MailDisconnect)(MailHandle mail);
  Status (*SendMail)(MailHandle mail, const char* subject, const char* body, uint16_t attachmentCount,
                     const RequestAttachment* attachments, ProgressCallback progress);
};

}  // namespace tavrel
