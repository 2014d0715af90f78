#include "core/forms/question.h"

namespace tavrel {
namespace {

using ifr::Op;

bool HasPromptAndHelp(Opcode opcode) { return IsQuestion(opcode) || opcode.Is(Op::Text, Op::ResetButton); }

enum class NumberLimit : size_t { Minimum, Maximum, Step };

uint64_t ReadLimit(Opcode number, NumberLimit limit) {
  const size_t width = GetQuestionValueWidth(number);
  return ReadPadded<uint64_t>(Slice(number.Tail<ifr::Numeric>(), std::to_underlying(limit) * width, width).ValueOr({}));
}

}  // namespace

bool IsQuestion(Opcode opcode) {
  return opcode.Is(Op::OneOf, Op::Checkbox, Op::Numeric, Op::Password, Op::Action, Op::Ref, Op::Date, Op::Time,
                   Op::String, Op::OrderedList);
}

ControlType ControlTypeOf(Opcode opcode) {
  switch (opcode.Code()) {
    case Op::Subtitle: return ControlType::Subtitle;
    case Op::Text: return ControlType::Text;
    case Op::OneOf:
    case Op::Checkbox: return ControlType::OneOf;
    case Op::Numeric: return ControlType::Numeric;
    case Op::Password: return ControlType::Password;
    case Op::Action: return ControlType::Action;
    case Op::ResetButton: return ControlType::ResetButton;
    case Op::Ref: return ControlType::Submenu;
    case Op::NoSubmitIf: return ControlType::NoSubmitCheck;
    case Op::InconsistentIf: return ControlType::InconsistencyCheck;
    case Op::Rule: return ControlType::Rule;
    case Op::Date: return ControlType::Date;
    case Op::Time: return ControlType::Time;
    case Op::String: return ControlType::String;
    case Op::OrderedList: return ControlType::OrderedList;
    default: return ControlType::None;
  }
}

StringId GetQuestionPromptStringId(Opcode opcode) {
  return HasPromptAndHelp(opcode) ? opcode.As<ifr::Statement>().Prompt : 0;
}

StringId GetQuestionHelpStringId(Opcode opcode) {
  return HasPromptAndHelp(opcode) ? opcode.As<ifr::Statement>().Help : 0;
}

StringId GetTitleStringId(Opcode opcode) {
  switch (opcode.Code()) {
    case Op::FormSet: return opcode.As<ifr::FormSet>().Title;
    case Op::Form: return opcode.As<ifr::Form>().Title;
    case Op::Subtitle: return opcode.As<ifr::Statement>().Prompt;
    default: return 0;
  }
}

uint64_t GetQuestionMinimum(Opcode question) {
  switch (question.Code()) {
    case Op::Numeric: return ReadLimit(question, NumberLimit::Minimum);
    case Op::Password: return question.As<ifr::Password>().MinimumLength;
    case Op::String: return question.As<ifr::String>().MinimumLength;
    default: return 0;
  }
}

uint64_t GetQuestionMaximum(Opcode question) {
  switch (question.Code()) {
    case Op::Numeric: return ReadLimit(question, NumberLimit::Maximum);
    case Op::Password: return question.As<ifr::Password>().MaximumLength;
    case Op::String: return question.As<ifr::String>().MaximumLength;
    default: return 0;
  }
}

uint64_t GetQuestionStep(Opcode question) {
  return question.Is(Op::Numeric) ? ReadLimit(question, NumberLimit::Step) : 0;
}

size_t GetQuestionValueWidth(Opcode question) {
  switch (question.Code()) {
    case Op::OneOf:
    case Op::Numeric: return ValueTypeWidth(GetNumberType(question));
    case Op::Checkbox: return sizeof(bool);
    case Op::Password:
    case Op::String: return GetQuestionMaximum(question) * sizeof(char16_t);
    case Op::Date: return sizeof(ifr::DateValue);
    case Op::Time: return sizeof(ifr::TimeValue);
    default: return 0;
  }
}

size_t GetQuestionStorageWidth(Opcode question) {
  if (!question.Is(Op::OrderedList)) return GetQuestionValueWidth(question);
  const size_t entryWidth = ValueTypeWidth(GetOptionType(question.FindInScope(Op::OneOfOption)));
  return question.As<ifr::OrderedList>().MaximumEntries * entryWidth;
}

uint16_t GetQuestionVarOffset(const ControlRecord& control) {
  if (control.AssignedOffset) return *control.AssignedOffset;
  return IsQuestion(control.Question) ? control.Question.As<ifr::Question>().VarStoreInfo : 0;
}

size_t ValueTypeWidth(ifr::ValueType type) {
  using enum ifr::ValueType;
  switch (type) {
    case Uint8:
    case Uint16:
    case Uint32:
    case Uint64: return size_t{1} << std::to_underlying(type);
    case Boolean: return sizeof(bool);
    case Time: return sizeof(ifr::TimeValue);
    case Date: return sizeof(ifr::DateValue);
    case String: return sizeof(StringId);
    case Ref: return sizeof(ifr::RefValue);
    default: return 0;
  }
}

ifr::ValueType GetNumberType(Opcode question) {
  return static_cast<ifr::ValueType>(question.As<ifr::Numeric>().Flags & ifr::NumberTypeMask);
}

ifr::ValueType GetOptionType(Opcode option) {
  const ifr::ValueType type = option.As<ifr::OneOfOption>().Type;
  return type <= ifr::ValueType::Uint64 ? type : ifr::ValueType::Uint8;
}

int16_t GetSuppressIfCompareValue(Opcode condition, Opcode question) {
  constexpr int16_t None = -1;
  if (!condition.Is(Op::SuppressIf)) return None;
  Opcode lastSuppression = condition;
  for (const Opcode opcode : condition.Scope()) {
    if (opcode.Is(Op::SuppressIf)) lastSuppression = opcode;
    if (opcode != question) continue;
    const Opcode comparison = lastSuppression.FindInScope(Op::EqIdVal);
    return comparison ? static_cast<int16_t>(comparison.As<ifr::EqIdVal>().Value) : None;
  }
  return None;
}

}  // namespace tavrel
