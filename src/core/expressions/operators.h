// The opcodes whose result depends on nothing but their operands. Each function takes those off the stack.
#pragma once

#include "core/expressions/value_stack.h"

namespace tavrel {

using Operator = Result<ExpressionValue> (*)(Opcode opcode, ValueStack& stack);

// Null when the opcode is not of that family.
Operator FindNumberOperator(ifr::Op code);
Operator FindTextOperator(ifr::Op code);

// Numbers by value and strings by their characters; anything else cannot be compared.
Result<std::strong_ordering> CompareValues(const ExpressionValue& left, const ExpressionValue& right);

}  // namespace tavrel
