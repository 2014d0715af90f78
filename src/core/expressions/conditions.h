// Whether a question is shown, and whether the checks of a page let the user go on.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

enum class ConditionResult : uint8_t { Active = 0, Hidden = 1, Gray = 3, Inconsistent = 4, NoSubmit = 5 };

// Never fails: an expression that cannot be evaluated counts as false.
ConditionResult EvaluateControlCondition(const ControlRecord& control);

// The same for an opcode inside the control's own scope, such as an option under a condition.
ConditionResult EvaluateCondition(const ControlRecord& control, Opcode condition, Opcode enclosed);

// The first check that fires on the page, null when none does. A check of any kind fires only when the question
// that it belongs to, or one that it reads, has been edited, whichever page that question is on.
const ControlRecord* FindInconsistency(PageNumber page);
// The same over every page, for a save.
const ControlRecord* FindInconsistency();
// The first no-submit check of the form set's pages that fires.
const ControlRecord* FindNoSubmit(HiiHandle hii);

// The value of a default that is given by an expression, in the width of the control's value.
Result<Buffer> EvaluateQuestionDefault(const ControlRecord& control);

}  // namespace tavrel
