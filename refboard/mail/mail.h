// The board's side of the support request.
#pragma once

#include "refboard/forms/callbacks.h"

namespace tavrel::refboard {

// Installs the mail interface, which speaks SMTP.
Status StartMail();

// Opens the form, with the monitor's present readings at hand.
Status RequestSupport(const QuestionCall& call);

}  // namespace tavrel::refboard
