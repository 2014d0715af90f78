#include "ui/controls/string_control.h"

#include "core/forms/question.h"
#include "core/variables/question_value.h"

namespace tavrel {

Status StringControl::Initialize() {
  const size_t maximum = GetQuestionMaximum(record_.Question);
  field_.Look.Masked = ReadPromptCodes(record_).Masked;
  return field_.Initialize(std::max<size_t>(maximum, 1) - 1, maximum);
}

Status StringControl::ShowValue() {
  field_.SetText(Secret{GetQuestionValue(record_).ValueOr({})}.Text());
  return Status::Success;
}

void StringControl::StoreText() {
  const auto value = Secret::From(BytesOfAll(field_.Text()), GetQuestionValueWidth(record_.Question));
  if (value) ReportEntry(value->Bytes());
}

Response StringControl::HandleKey(Action& action) {
  using enum ControlActionCode;
  const ControlActionCode code = action.Code();
  if (code == Up || code == Down || code == PageUp || code == PageDown) {
    Commit();
    return Response::Ignored;
  }
  const char16_t character = TypedCharacter(action);
  return character == 0 || IsPrintableAscii(character) ? field_.HandleAction(action) : Response::Ignored;
}

}  // namespace tavrel
