// Copies of a template statement, each standing for one item of a list.
#pragma once

#include "core/expressions/condition_target.h"
#include "core/forms/options.h"

namespace tavrel {

struct ClonedControl {
  ControlRecord Record;
  Buffer Opcodes;  // What the record's views point into.
};

// The clone's mark carries the item's number. Any `options` take the place of all that is in the question's scope.
Result<ClonedControl> CloneControlOpcodes(const ControlRecord& original, const ConditionTarget& mark, uint16_t item,
                                          std::span<const QuestionOption> options);

}  // namespace tavrel
