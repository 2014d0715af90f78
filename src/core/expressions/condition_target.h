// The setup data marks its special statements through their conditions: one that compares a question of a variable
// in the GUID list does not ask about a setting, but carries an action code or the number of a list item.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

struct ConditionTarget {
  // Stands for every item of a list.
  static constexpr uint16_t Template = 0xFFFF;

  const GuidListRecord* Record;
  VariableIndex Variable;
  Opcode Comparison;
  uint16_t Value;
};

// By the outermost enclosing condition that is such a mark; nothing for an ordinary statement.
std::optional<ConditionTarget> FindConditionTarget(const ControlRecord& control);

}  // namespace tavrel
