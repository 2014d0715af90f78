#pragma once

#include "online/helpora/request.h"

namespace tavrel {

// Under the form's title. A detail follows the message in parentheses.
void ShowRequestFormMessage(StringId message, AsciiView detail = {});
// The same for how a send went, which takes no key typed while it was sending.
void ShowRequestOutcome(StringId message, AsciiView detail = {});

// Sends it with a progress box, and tells the user how that went. The attachment is used up once the server has been
// reached.
Status SendHelporaRequest(const SupportRequest& request, std::optional<AttachedFile>& attachment);

}  // namespace tavrel
