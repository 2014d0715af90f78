// The callbacks of the Tuning page.
#pragma once

#include "refboard/forms/callbacks.h"

namespace tavrel::refboard {

// Sets the CPU ratio, the core voltage and the power limit of the chosen preset.
Status ApplyTuningPreset(const QuestionCall& call);

// Refuses a base clock that the clock generator cannot make.
Status CheckBaseClock(const QuestionCall& call);

}  // namespace tavrel::refboard
