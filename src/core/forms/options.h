// What a one-of, a checkbox or an ordered list offers at the moment: suppressed options are left out.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

struct QuestionOption {
  StringId Text;
  uint64_t Value;

  bool operator==(const QuestionOption&) const = default;
};

struct OptionList {
  HiiHandle Strings;  // The package list of the texts.
  List<QuestionOption> Options;
};

// A checkbox offers our own "Disabled" and "Enabled".
Result<OptionList> GetQuestionOptionList(const ControlRecord& control);

struct ElementInfo {
  ifr::ValueType Type;
  size_t Size;
};

ElementInfo GetOrderedListElementInfo(const ControlRecord& control);

}  // namespace tavrel
