#include "core/expressions/operators.h"

namespace tavrel {
namespace {

using ifr::Op;
using ifr::ValueType;

constexpr uint16_t IfrVersion = 0x0231;

Result<ExpressionValue> Constant(Opcode opcode, ValueStack&) {
  const uint64_t value = opcode.As<ifr::Constant>().Value;
  switch (opcode.Code()) {
    case Op::Uint8: return ExpressionValue{ValueType::Uint8, static_cast<uint8_t>(value)};
    case Op::Uint16: return ExpressionValue{ValueType::Uint16, static_cast<uint16_t>(value)};
    case Op::Uint32: return ExpressionValue{ValueType::Uint32, static_cast<uint32_t>(value)};
    case Op::Uint64: return ExpressionValue::Uint64(value);
    case Op::True: return ExpressionValue::Boolean(true);
    case Op::False: return ExpressionValue::Boolean(false);
    case Op::Zero: return ExpressionValue{ValueType::Uint8, 0};
    case Op::One: return ExpressionValue{ValueType::Uint8, 1};
    case Op::Ones: return ExpressionValue::Uint64(UINT64_MAX);
    case Op::Version: return ExpressionValue{ValueType::Uint16, IfrVersion};
    default: return ExpressionValue{};
  }
}

Result<uint64_t> Calculate(Op code, uint64_t left, uint64_t right) {
  // Products and quotients take only 32 bits of their right operand.
  const auto factor = static_cast<uint32_t>(right);
  switch (code) {
    case Op::BitwiseAnd: return left & right;
    case Op::BitwiseOr: return left | right;
    // Every bit is shifted out by 64 or more, where the machine would take the count modulo 64.
    case Op::ShiftLeft: return right < 64 ? left << right : 0;
    case Op::ShiftRight: return right < 64 ? left >> right : 0;
    case Op::Add: return left + right;
    case Op::Subtract: return left - right;
    case Op::Multiply: return left * factor;
    default:
      if (factor == 0) return Status::InvalidParameter;
      return code == Op::Divide ? left / factor : left % factor;
  }
}

Result<ExpressionValue> Arithmetic(Opcode opcode, ValueStack& stack) {
  const uint64_t right = TRY(stack.PopNumeric());
  const uint64_t left = TRY(stack.PopNumeric());
  return ExpressionValue::Uint64(TRY(Calculate(opcode.Code(), left, right)));
}

Result<ExpressionValue> Complement(Opcode, ValueStack& stack) {
  return ExpressionValue::Uint64(~TRY(stack.PopNumeric()));
}

Result<ExpressionValue> Comparison(Opcode opcode, ValueStack& stack) {
  const auto right = TRY(stack.Pop());
  if (right.Type == ValueType::Time || right.Type == ValueType::Date) return Status::InvalidParameter;
  const auto order = TRY(CompareValues(TRY(stack.Pop()), right));
  switch (opcode.Code()) {
    case Op::Equal: return ExpressionValue::Boolean(order == 0);
    case Op::NotEqual: return ExpressionValue::Boolean(order != 0);
    case Op::GreaterThan: return ExpressionValue::Boolean(order > 0);
    case Op::GreaterEqual: return ExpressionValue::Boolean(order >= 0);
    case Op::LessThan: return ExpressionValue::Boolean(order < 0);
    default: return ExpressionValue::Boolean(order <= 0);
  }
}

// Puts the top value back, and answers with its twin.
Result<ExpressionValue> Duplicate(Opcode, ValueStack& stack) {
  auto top = TRY(stack.Pop());
  ExpressionValue twin{top.Type, top.Number, top.IsString() ? TRY(String::From(top.Text)) : String{}};
  TRY(stack.Push(std::move(top)));
  return twin;
}

}  // namespace

Operator FindNumberOperator(Op code) {
  using enum ifr::Op;
  // clang-format off
  switch (code) {
    case Uint8: case Uint16: case Uint32: case Uint64: case True: case False: case Zero: case One: case Ones:
    case Version: case Undefined:
      return Constant;
    case BitwiseAnd: case BitwiseOr: case ShiftLeft: case ShiftRight: case Add: case Subtract: case Multiply:
    case Divide: case Modulo:
      return Arithmetic;
    case Equal: case NotEqual: case GreaterThan: case GreaterEqual: case LessThan: case LessEqual:
      return Comparison;
    case BitwiseNot: return Complement;
    case Dup: return Duplicate;
    default: return nullptr;
  }
  // clang-format on
}

Result<std::strong_ordering> CompareValues(const ExpressionValue& left, const ExpressionValue& right) {
  if (left.IsNumeric() && right.IsNumeric()) return left.Number <=> right.Number;
  if (left.IsString() && right.IsString()) return left.Text.View() <=> right.Text.View();
  return Status::InvalidParameter;
}

}  // namespace tavrel
