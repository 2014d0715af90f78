#include "core/forms/options.h"

#include "core/expressions/conditions.h"
#include "core/forms/question.h"
#include "core/hii/strings.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

// Walks the options of a question that are not suppressed.
class OfferedOptions {
 public:
  explicit OfferedOptions(const ControlRecord& control) : control_{control}, rest_{control.Question.Scope()} {}

  // Null after the last.
  Opcode Next() {
    while (rest_ != rest_.end()) {
      const Opcode opcode = *rest_;
      ++rest_;
      suppression_.Pass(opcode, opcode.Is(ifr::Op::SuppressIf));
      if (opcode.Is(ifr::Op::OneOfOption) && !IsSuppressed(opcode)) return opcode;
    }
    return {};
  }

 private:
  bool IsSuppressed(Opcode option) const {
    return suppression_.Get() && EvaluateCondition(control_, suppression_.Get(), option) == ConditionResult::Hidden;
  }

  const ControlRecord& control_;
  OpcodeRange rest_;
  OutermostScope suppression_;
};

QuestionOption ReadOption(Opcode option) {
  uint64_t value = 0;
  CopyBytes(MutableBytesOf(value).first(ValueTypeWidth(GetOptionType(option))), option.Tail<ifr::OneOfOption>());
  return {option.As<ifr::OneOfOption>().Text, value};
}

}  // namespace

Result<OptionList> GetQuestionOptionList(const ControlRecord& control) {
  if (control.Question.Is(ifr::Op::Checkbox)) {
    static constexpr QuestionOption CheckboxOptions[] = {{Str::Disabled, 0}, {Str::Enabled, 1}};
    return OptionList{gHiiHandle, TRY(List<QuestionOption>::CopyOf(CheckboxOptions))};
  }
  OptionList list{control.Hii};
  OfferedOptions offered{control};
  while (const Opcode option = offered.Next()) TRY(list.Options.Append(ReadOption(option)));
  return list;
}

ElementInfo GetOrderedListElementInfo(const ControlRecord& control) {
  const ifr::ValueType type = GetOptionType(OfferedOptions{control}.Next());
  return {type, ValueTypeWidth(type)};
}

}  // namespace tavrel
