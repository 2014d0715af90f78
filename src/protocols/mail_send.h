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
struct MailSendProtocol {
  static constexpr Guid Id = "261500CD-A3AE-483D-991F-A3A576A4B69D"_guid;

  // Steps count from 0, and the bar is full after the thirteenth.
  using ProgressCallback = void (*)(uint32_t step);

  Status (*BeginMail)(MailHandle* mail, const char16_t* sender);
  Status (*EndMail)(MailHandle mail);
  Status (*MailConnect)(MailHandle mail);
  Status (*MailDisconnect)(MailHandle mail);
  // Answers AccessDenied when the server has refused the recipient for good.
  Status (*SendMail)(MailHandle mail, const char* subject, const char* body, uint16_t attachmentCount,
                     const RequestAttachment* attachments, ProgressCallback progress);
};

}  // namespace tavrel
