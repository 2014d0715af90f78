#include "ui/controls/one_of.h"

#include "base/legacy_groups.h"
#include "core/browser/refresh.h"
#include "core/forms/question.h"
#include "core/hii/strings.h"
#include "core/variables/order_lists.h"
#include "core/variables/question_value.h"
#include "core/variables/storage.h"
#include "display/fonts/draw_text.h"
#include "display/fonts/measure.h"
#include "display/fonts/segments.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

// The button has an arrow at its right end.
constexpr Themed<TextMargins> ValueMargins{.FullHd = {10, 34}, .Basic = {6, 26}};

}  // namespace

Status OneOfControl::Initialize() {
  valueButton_.SetImages(Theme->Images.OneOf);
  valueButton_.SetTextMargins(*ValueMargins);
  options_ = TRY(ReadOptions());
  return Status::Success;
}

Status OneOfControl::Draw() {
  if (list_) {
    // A list that cannot be shown must not keep the keys.
    if (!IsError(list_->Draw())) return Status::Success;
    list_.reset();
  }
  DrawPrompt();
  options_ = TRY(ReadOptions());
  const QuestionOption* current = SyncCurrentOption();
  return DrawValue(current != nullptr ? OptionText(*current) : String{});
}

Response OneOfControl::HandleAction(Action& action) {
  if (list_) return HandleListAction(action);
  if (RefreshIsDue(action)) return ConsumedIf(!IsError(RefreshControlValue(record_)));
  if (IsReadOnly() || !focused_ || (action.IsPointer() && !action.PointsAt(bounds_))) return Response::Ignored;

  const Code code = action.Code();
  if (code == Code::Select || code == Code::Click) {
    OpenList();
  } else if (code != Code::Increase && code != Code::Decrease) {
    return Response::Ignored;
  } else if (IsOrderList(record_.Variable)) {
    StepOrderPosition(code == Code::Increase);
  } else {
    Step(code == Code::Increase);
  }
  return Response::Consumed;
}

String OneOfControl::OptionText(const QuestionOption& option) const {
  return GetHiiStringSafe(options_.Strings, option.Text);
}

Status OneOfControl::DrawValue(StringView text) {
  const int room = Theme->Row.ValueWidth - ValueMargins->Left - ValueMargins->Right;
  const bool gray = IsGray();
  valueButton_.SetText(TRY(CutWithEllipsis(TRY(JoinWrappedLines(text)), gScreen->BaseFont(), room)));
  valueButton_.SetPalette(gray ? ButtonPalette{.Text = DisabledTextColor, .HighlightText = DisabledTextColor}
                               : ButtonPalette{.HighlightText = HighlightTextColor});
  valueButton_.SetPosition({ValueArea().X, bounds_.Centered(valueButton_.Bounds().Extent()).Y});
  valueButton_.SetFocus(focused_);
  return valueButton_.Draw();
}

const QuestionOption* OneOfControl::FindOption(uint64_t value) const {
  return FindIf(options_.Options, [&](const QuestionOption& option) { return option.Value == value; });
}

// A value that is none of the options is repaired: to the default, or else to the smallest option.
const QuestionOption* OneOfControl::SyncCurrentOption() const {
  if (options_.Options.empty()) return nullptr;
  const auto value = GetQuestionNumber(record_);
  if (const QuestionOption* stored = value ? FindOption(*value) : nullptr) return stored;
  if (!value || IsOrderList(record_.Variable)) return options_.Options.begin();

  const auto fallback = record_.DefaultWidth != 0 ? GetQuestionDefaultNumber(record_) : Status::NotFound;
  const QuestionOption* repaired = fallback ? FindOption(*fallback) : nullptr;
  if (repaired == nullptr) repaired = std::ranges::min_element(options_.Options, {}, &QuestionOption::Value);
  SetQuestionNumber(record_, repaired->Value);
  return repaired;
}

Status OneOfControl::OpenList() {
  const QuestionOption* current = SyncCurrentOption();
  List<String> texts;
  size_t selected = 0;
  listedValues_.Clear();
  for (const QuestionOption& option : options_.Options) {
    String text = OptionText(option);
    if (text.empty()) continue;
    if (&option == current) selected = texts.size();
    TRY(texts.Append(std::move(text)));
    TRY(listedValues_.Append(option.Value));
  }
  if (texts.empty()) return Status::NotFound;
  list_ = TRY(Make<PopupList>(TRY(GetFirstWrappedLine(Prompt())), std::move(texts), selected));
  return Status::Success;
}

Response OneOfControl::HandleListAction(Action& action) {
  const Response response = list_->HandleAction(action);
  if (response != Response::Finished) return response;
  const auto choice = list_->Choice();
  list_.reset();
  const QuestionOption* current = SyncCurrentOption();
  if (!choice) return Response::Consumed;
  const uint64_t value = listedValues_[*choice];
  current != nullptr && current->Value == value ? ChooseAgain(value) : Choose(value);
  return Response::Consumed;
}

// Round the ends, and past options without a text.
void OneOfControl::Step(bool forward) {
  const QuestionOption* current = SyncCurrentOption();
  const size_t count = options_.Options.size();
  for (size_t distance = 1; distance < count; ++distance) {
    const size_t index = (current - options_.Options.begin() + (forward ? distance : count - distance)) % count;
    if (!OptionText(options_.Options[index]).empty()) return Choose(options_.Options[index].Value);
  }
}

// This position takes its neighbour's option, which swaps the two. Disabled positions take no part.
void OneOfControl::StepOrderPosition(bool up) {
  const Buffer order = CopyCacheEntry(record_.Variable).ValueOr({});
  const uint16_t unused = record_.Variable == FixedVariable::DriverOrder ? gUnusedDriverNumber : gUnusedBootNumber;
  const size_t offset = GetQuestionVarOffset(record_);
  const size_t beside = up ? offset - sizeof(unused) : offset + sizeof(unused);
  // Beyond either end of a legacy group lies a header.
  if (record_.Variable == FixedVariable::LegacyDevOrder && !FindLegacyGroupAt(order, beside)) return;
  const uint16_t neighbour = ReadAt<uint16_t>(order, beside).ValueOr(unused);
  if (neighbour != unused && ReadAt<uint16_t>(order, offset).ValueOr(unused) != unused) Choose(neighbour);
}

}  // namespace tavrel
