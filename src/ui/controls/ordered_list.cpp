#include "ui/controls/ordered_list.h"

#include "core/browser/refresh.h"
#include "core/forms/question.h"
#include "core/variables/values.h"
#include "display/fonts/segments.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

// These are lists of 16-bit numbers, whatever the question says, and as long as they have entries.
bool IsBootList(VariableIndex variable) {
  using namespace FixedVariable;
  return variable == BootOrder || variable == LegacyDevOrder || variable == DriverOrder;
}

}  // namespace

Status OrderedListControl::Draw() {
  if (editor_) {
    if (!IsError(editor_->Draw())) return Status::Success;
    editor_.reset();
  }
  DrawPrompt();
  options_ = TRY(ReadOptions());
  return DrawValue(options_.Options.empty() ? String{} : OptionText(options_.Options[0]));
}

Response OrderedListControl::HandleAction(Action& action) {
  if (editor_) return HandleEditorAction(action);
  if (RefreshIsDue(action)) return ConsumedIf(!IsError(RefreshControlValue(record_)));
  if (IsReadOnly() || !IsChosenBy(action)) return Response::Ignored;
  OpenEditor();
  return Response::Consumed;
}

Result<OptionList> OrderedListControl::ReadOptions() const {
  OptionList list = TRY(GetQuestionOptionList(record_));
  const size_t width = EntryWidth();
  QuestionOption* unplaced = list.Options.begin();
  for (size_t position = 0; position < MostEntries(); ++position) {
    const auto stored = GetControlNumber(record_.Variable, GetQuestionVarOffset(record_) + position * width, width);
    if (!stored) break;
    QuestionOption* option = std::ranges::find(unplaced, list.Options.end(), *stored, &QuestionOption::Value);
    if (option != list.Options.end()) std::rotate(unplaced++, option, option + 1);
  }
  return list;
}

size_t OrderedListControl::EntryWidth() const {
  return IsBootList(record_.Variable) ? sizeof(uint16_t) : GetOrderedListElementInfo(record_).Size;
}

Status OrderedListControl::OpenEditor() {
  List<String> texts;
  for (const QuestionOption& option : options_.Options) TRY(texts.Append(OptionText(option)));
  if (texts.empty()) return Status::NotFound;
  if (selected_ >= texts.size()) selected_ = 0;
  editor_ = TRY(Make<PopupList>(TRY(GetFirstWrappedLine(Prompt())), std::move(texts), selected_));
  return Status::Success;
}

Response OrderedListControl::HandleEditorAction(Action& action) {
  const Code code = action.KeyCode();
  if (code == Code::Increase || code == Code::Decrease) {
    const size_t from = editor_->Selected();
    editor_->MoveSelectedItem(code == Code::Increase);
    std::swap(options_.Options[from], options_.Options[editor_->Selected()]);
    return Response::Consumed;
  }
  const Response response = editor_->HandleAction(action);
  if (response != Response::Finished) return response;
  selected_ = editor_->Selected();
  editor_.reset();
  StoreOrder();
  return Response::Consumed;
}

Status OrderedListControl::StoreOrder() const {
  const size_t width = EntryWidth();
  const size_t count = std::min(options_.Options.size(), MostEntries());
  Buffer order = TRY(Buffer::WithSize((IsBootList(record_.Variable) ? count : MostEntries()) * width));
  for (size_t position = 0; position < count; ++position)
    CopyBytes(std::span{order}.subspan(position * width, width), BytesOf(options_.Options[position].Value));
  return ReportValue(order);
}

}  // namespace tavrel
