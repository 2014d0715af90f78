#pragma once

#include "refboard/forms/callbacks.h"

namespace tavrel::refboard {

// Takes new readings of the modelled sensors and puts them on the Monitor page.
Status PollSensors(const QuestionCall& call);

}  // namespace tavrel::refboard
