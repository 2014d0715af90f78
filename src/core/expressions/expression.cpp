#include "core/expressions/expression.h"

#include "core/expressions/operators.h"
#include "core/expressions/question_values.h"
#include "core/forms/question.h"
#include "core/hii/strings.h"
#include "core/variables/values.h"

namespace tavrel {
namespace {

using ifr::Op;

enum class Dialect : uint8_t { Condition, Value };

// Rules can refer to each other in a circle, or fan out without end.
constexpr int MostRuleEvaluations = 64;

class Evaluator {
 public:
  Evaluator(const ControlRecord& control, Dialect dialect) : control_{control}, dialect_{dialect} {}

  // The expression ends before the first opcode that is not one of ours.
  Result<ExpressionValue> Run(Opcode first) {
    ValueStack stack;
    for (Opcode opcode = first; auto result = Apply(opcode, stack); opcode = After(opcode)) {
      TRY(stack.Push(TRY(std::move(*result))));
    }
    auto value = TRY(stack.Pop());
    if (!stack.IsEmpty()) return Status::InvalidParameter;
    return value;
  }

 private:
  // Only a map's scope is its own; one that another opcode opens holds the rest of the expression.
  static Opcode After(Opcode opcode) { return opcode.Is(Op::Map) ? opcode.AfterScope() : opcode.Next(); }

  std::optional<Result<ExpressionValue>> Apply(Opcode opcode, ValueStack& stack) {
    if (const Operator apply = FindNumberOperator(opcode.Code())) return apply(opcode, stack);
    if (const Operator apply = FindTextOperator(opcode.Code())) return apply(opcode, stack);
    switch (opcode.Code()) {
      case Op::And:
      case Op::Or:
      case Op::Not: return Logic(opcode, stack);
      case Op::Conditional: return Choose(stack);
      case Op::EqIdVal:
      case Op::EqIdId:
      case Op::EqIdList: return QuestionEquals(opcode);
      case Op::QuestionRef1:
      case Op::QuestionRef2:
      case Op::QuestionRef3: return QuestionValue(opcode, stack);
      case Op::This: return EvalOwnQuestion(control_);
      case Op::StringRef1:
      case Op::StringRef2: return StringValue(opcode, stack);
      case Op::RuleRef: return RuleValue(opcode.As<ifr::Rule>().RuleId);
      default: break;
    }
    if (dialect_ == Dialect::Value && opcode.Is(Op::Map)) return Map(opcode, stack);
    if (dialect_ == Dialect::Value && opcode.Is(Op::Get, Op::Set)) return AccessStorage(opcode, stack);
    return std::nullopt;
  }

  // In a value expression a flag may also be a plain byte, as it comes from storage.
  Result<bool> PopTruth(ValueStack& stack) const {
    const auto value = TRY(stack.Pop());
    const bool flagByte = dialect_ == Dialect::Value && value.Type == ifr::ValueType::Uint8;
    if (value.Type != ifr::ValueType::Boolean && !flagByte) return Status::InvalidParameter;
    return value.Number != 0;
  }

  Result<ExpressionValue> Logic(Opcode opcode, ValueStack& stack) const {
    const bool right = TRY(PopTruth(stack));
    if (opcode.Is(Op::Not)) return ExpressionValue::Boolean(!right);
    const bool left = TRY(PopTruth(stack));
    return ExpressionValue::Boolean(opcode.Is(Op::And) ? left && right : left || right);
  }

  // As forms are written for any browser: `condition ? middle : last`, the last being on top.
  Result<ExpressionValue> Choose(ValueStack& stack) const {
    auto whenFalse = TRY(stack.Pop());
    auto whenTrue = TRY(stack.Pop());
    const bool truth = dialect_ == Dialect::Value ? TRY(stack.PopNumeric()) != 0 : TRY(PopTruth(stack));
    return std::move(truth ? whenTrue : whenFalse);
  }

  Result<ExpressionValue> QuestionEquals(Opcode opcode) const {
    const uint64_t value = TRY(EvalQuestionRef(control_.Page, opcode.As<ifr::EqIdVal>().QuestionId));
    if (opcode.Is(Op::EqIdVal)) return ExpressionValue::Boolean(value == opcode.As<ifr::EqIdVal>().Value);
    if (opcode.Is(Op::EqIdId)) {
      return ExpressionValue::Boolean(value ==
                                      TRY(EvalQuestionRef(control_.Page, opcode.As<ifr::EqIdId>().QuestionId2)));
    }
    ByteReader list{opcode.Tail<ifr::EqIdList>()};
    for (size_t left = opcode.As<ifr::EqIdList>().Count; left > 0; --left) {
      if (TRY(list.U16()) == static_cast<uint16_t>(value)) return ExpressionValue::Boolean(true);
    }
    return ExpressionValue::Boolean(false);
  }

  Result<ExpressionValue> QuestionValue(Opcode opcode, ValueStack& stack) const {
    const QuestionId id = opcode.Is(Op::QuestionRef1) ? opcode.As<ifr::QuestionRef1>().QuestionId : TRY(stack.PopId());
    const PageNumber page = opcode.Is(Op::QuestionRef3) ? TRY(FindReferredPage(control_, opcode)) : control_.Page;
    return ExpressionValue::Uint64(TRY(EvalQuestionRef(page, id)));
  }

  Result<ExpressionValue> StringValue(Opcode opcode, ValueStack& stack) const {
    if (opcode.Is(Op::StringRef2)) return ExpressionValue::OfText(GetHiiStringSafe(control_.Hii, TRY(stack.PopId())));
    return ExpressionValue::OfText(TRY(HiiGetString(control_.Hii, opcode.As<ifr::StringRef1>().Id)));
  }

  Result<ExpressionValue> RuleValue(uint8_t ruleId) {
    const PageRecord* page = GetPageByNumber(control_.Page);
    if (page == nullptr || ++ruleEvaluations_ > MostRuleEvaluations) return Status::InvalidParameter;
    const auto* rule = FindIf(page->Controls, [&](const ControlRecord& control) {
      return control.Type == ControlType::Rule && control.Id == ruleId;
    });
    if (rule == nullptr) return Status::NotFound;
    return Run(rule->Question.Next());
  }

  // The scope holds pairs of constants: a value, and what it becomes.
  static Result<ExpressionValue> Map(Opcode map, ValueStack& stack) {
    const auto value = TRY(stack.Pop());
    const auto constant = [](Opcode opcode) -> Result<ExpressionValue> {
      ValueStack none;
      const Operator apply = FindNumberOperator(opcode.Code());
      return apply != nullptr ? apply(opcode, none) : Status::Unsupported;
    };
    for (Opcode from = map.Next(); map.HasScope() && !from.Is(Op::End); from = from.AfterScope().AfterScope()) {
      if (TRY(CompareValues(value, TRY(constant(from)))) == 0) return constant(from.AfterScope());
    }
    return ExpressionValue{};
  }

  Result<ExpressionValue> AccessStorage(Opcode opcode, ValueStack& stack) const {
    const auto place = opcode.As<ifr::GetOrSet>();
    const VariableIndex variable = TRY(FindVariableByVarStoreId(place.VarStoreId, control_.Hii));
    const size_t width = ValueTypeWidth(place.Type);
    if (opcode.Is(Op::Get)) {
      const auto type = place.Type <= ifr::ValueType::Date ? place.Type : ifr::ValueType::Uint64;
      return ExpressionValue{type, TRY(GetControlNumber(variable, place.VarStoreInfo, width))};
    }
    auto value = TRY(stack.Pop());
    if (value.IsNumeric()) TRY(SetControlNumber(variable, place.VarStoreInfo, width, value.Number));
    return value;
  }

  const ControlRecord control_;
  const Dialect dialect_;
  int ruleEvaluations_ = 0;
};

}  // namespace

Result<ExpressionValue> EvaluateExpression(const ControlRecord& control, Opcode opener) {
  return Evaluator{control, Dialect::Condition}.Run(opener.Next());
}

Result<ExpressionValue> EvaluateValueExpression(const ControlRecord& control, Opcode opener) {
  return Evaluator{control, Dialect::Value}.Run(opener.Next());
}

}  // namespace tavrel
