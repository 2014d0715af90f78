// The expressions of forms: opcodes in postfix order, which follow a condition or a VALUE, READ, WRITE or RULE.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

struct ExpressionValue {
  ifr::ValueType Type = ifr::ValueType::Other;
  uint64_t Number = 0;
  String Text;  // Of a string. Evaluating never adds to the HII database, from which nothing can be removed.

  static ExpressionValue Boolean(bool value) { return {ifr::ValueType::Boolean, value}; }
  static ExpressionValue Uint64(uint64_t value) { return {ifr::ValueType::Uint64, value}; }
  static ExpressionValue OfText(String text) { return {ifr::ValueType::String, 0, std::move(text)}; }

  bool IsInteger() const { return Type <= ifr::ValueType::Uint64; }
  // Also booleans, times and dates.
  bool IsNumeric() const { return Type <= ifr::ValueType::Date; }
  bool IsString() const { return Type == ifr::ValueType::String; }
  bool IsUndefined() const { return Type >= ifr::ValueType::Other; }
};

// The value of the expression that follows `opener`. The control tells whose questions, strings and rules it means.
Result<ExpressionValue> EvaluateExpression(const ControlRecord& control, Opcode opener);

// The same for the expression that gives a question its value, which may also read, write and map storage.
Result<ExpressionValue> EvaluateValueExpression(const ControlRecord& control, Opcode opener);

}  // namespace tavrel
