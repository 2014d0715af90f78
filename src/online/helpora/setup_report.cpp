#include "base/format.h"
#include "core/dynamic/dynamic_page.h"
#include "core/forms/options.h"
#include "core/hii/language_codes.h"
#include "core/hii/strings.h"
#include "core/setup_data/tables.h"
#include "core/variables/question_value.h"
#include "display/fonts/segments.h"
#include "online/helpora/reports.h"
#include "ui/application/language_selector.h"
#include "ui/controls/control.h"
#include "ui/controls/number_format.h"

namespace tavrel {
namespace {

constexpr StringView Heading =
    u"========================================\nBIOS Setup Item:\n========================================\n";

struct SetupValue {
  String Text;  // Empty when there is nothing to say.
  bool Changed = false;
};

// A value that is none of the options reads as the first, and so does such a default.
Result<SetupValue> ReadOneOfSetupValue(const ControlRecord& question) {
  const OptionList list = TRY(GetQuestionOptionList(question));
  if (list.Options.empty()) return SetupValue{};
  const auto find = [&](const Result<uint64_t>& value) {
    return FindIf(list.Options, [&](const QuestionOption& option) { return value && option.Value == *value; });
  };
  const auto orFirst = [&](const QuestionOption* option) { return option != nullptr ? *option : list.Options[0]; };
  const QuestionOption* current = find(GetQuestionNumber(question));
  const String text = HiiGetString(list.Strings, orFirst(current).Text, FallbackLanguage).ValueOr({});
  return SetupValue{TRY(JoinWrappedLines(text)),
                    current != nullptr && current->Value != orFirst(find(GetQuestionDefaultNumber(question))).Value};
}

// A value outside the range reads as the default.
Result<SetupValue> ReadNumericSetupValue(const ControlRecord& question) {
  const NumberFormat format{question.Question, 0};
  const uint64_t standard = GetQuestionDefaultNumber(question).ValueOr(0);
  const uint64_t stored = GetQuestionNumber(question).ValueOr(0);
  const uint64_t value = format.Contains(stored) ? stored : format.Clamp(standard);
  return SetupValue{TRY(format.IsSigned() ? format.ToText(value) : Format(u"%ld", value)), value != standard};
}

Result<SetupValue> ReadSetupValue(const ControlRecord& question) {
  if (!question.Question || !question.Flags.Has(ControlFlag::Active) || IsLanguageQuestion(question)) {
    return SetupValue{};
  }
  switch (question.Type) {
    case ControlType::OneOf:
    case ControlType::StaticCheckbox: return ReadOneOfSetupValue(question);
    case ControlType::Numeric: return ReadNumericSetupValue(question);
    default: return SetupValue{};
  }
}

bool IsUnavailableValueText(StringView text) { return text.empty() || text == u"N/A" || text == u"Pending operation"; }

Status AppendItem(String& dump, const ControlRecord& question) {
  const SetupValue value = TRY(ReadSetupValue(question));
  if (value.Text.empty()) return Status::Success;
  const String prompt = TRY(GetFirstWrappedLine(EnglishPrompt(question)));
  if (IsUnavailableValueText(prompt)) return Status::Success;
  return dump.Append(
      TRY(Format(value.Changed ? u"***%s >>> [%s]\n" : u"%s >>> [%s]\n", prompt.View(), value.Text.View())));
}

}  // namespace

Result<String> BuildSetupItemDump() {
  // Filling a dynamic page resets it, as if the page were about to show.
  const ScopedValue keepChanged{gCacheChanged, gCacheChanged};
  String dump = TRY(String::From(Heading));
  // Page numbers have 16 bits, and no page beyond them can be reached.
  const auto pages = static_cast<PageNumber>(std::min<size_t>(gPageList.size(), PageNumber{0xFFFF}));
  for (PageNumber page = 0; page < pages; ++page) {
    if (gPageList[page].Hii == nullptr) continue;
    const PageRows rows = TRY(ExpandDynamicPage(page));
    for (const ControlRecord& record : rows.Records) TRY(AppendItem(dump, record));
  }
  return dump;
}

}  // namespace tavrel
