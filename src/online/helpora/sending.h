#pragma once

#include "online/helpora/request.h"

namespace tavrel {

// Under the form's title. A detail follows the message in parentheses.
void ShowRequestFormMessage(StringId message, AsciiView detail = {});
// The same for how a send went, which takes no key typed while it was sending.
void ShowRequestOutcome(StringId message, AsciiView detail = {});

// Sends it with a progress box, and tells the user how that went. The attachment is used up only once the request has
// been sent: after a failure the form still holds it, to be sent again.
Status SendHelporaRequest(const SupportRequest& request, std::optional<AttachedFile>& attachment);

}  // namespace tavrel
