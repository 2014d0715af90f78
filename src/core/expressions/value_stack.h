#pragma once

#include "core/expressions/expression.h"

namespace tavrel {

// Operands, the rightmost on top. The typed pops refuse a value of another type.
class ValueStack {
 public:
  Status Push(ExpressionValue value) { return values_.Append(std::move(value)); }

  Result<ExpressionValue> Pop() {
    if (values_.empty()) return Status::AccessDenied;
    ExpressionValue value = std::move(values_.back());
    values_.Truncate(values_.size() - 1);
    return value;
  }
  Result<uint64_t> PopInteger() { return TRY(PopIf(&ExpressionValue::IsInteger)).Number; }
  Result<uint64_t> PopNumeric() { return TRY(PopIf(&ExpressionValue::IsNumeric)).Number; }
  Result<String> PopText() { return TRY(PopIf(&ExpressionValue::IsString)).Text; }
  // Of a question or a string.
  Result<uint16_t> PopId() {
    const uint64_t id = TRY(PopInteger());
    if (id > UINT16_MAX) return Status::NotFound;
    return static_cast<uint16_t>(id);
  }

  bool IsEmpty() const { return values_.empty(); }

 private:
  Result<ExpressionValue> PopIf(bool (ExpressionValue::*fits)() const) {
    auto value = TRY(Pop());
    if (!(value.*fits)()) return Status::InvalidParameter;
    return value;
  }

  List<ExpressionValue> values_;
};

}  // namespace tavrel
