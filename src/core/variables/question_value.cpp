#include "core/variables/question_value.h"

#include "core/forms/question.h"
#include "core/variables/password_encoding.h"

namespace tavrel {
namespace {

// An empty one proves nothing: the cache is empty also where a driver keeps the password to itself.
bool HoldsPassword(const ControlRecord& control, const Secret& stored, ByteSpan typed) {
  if (TerminatedText(typed).empty()) return false;
  if (!IsPasswordStoredEncoded(control)) return TerminatedText(typed) == stored.Text();
  const auto encoded = EncodePasswordCopy(typed);
  return encoded && SameBytes(encoded->Bytes(), stored.Bytes());
}

}  // namespace

Result<Buffer> GetQuestionValue(const ControlRecord& control) {
  auto value = TRY(Buffer::WithSize(GetQuestionStorageWidth(control.Question)));
  TRY(GetControlValue(control.Variable, GetQuestionVarOffset(control), value));
  return value;
}

Status SetQuestionValue(const ControlRecord& control, ByteSpan value) {
  const size_t offset = GetQuestionVarOffset(control);
  if (IsDrivePassword(control)) return Status::Success;
  if (control.Question.Is(ifr::Op::Password) && IsPasswordStoredEncoded(control)) {
    const Secret encoded = TRY(EncodePasswordCopy(value));
    return SetControlValue(control.Variable, offset, encoded.Bytes());
  }
  // An ordered list holds a whole order, where a one-of holds one position.
  if (control.Question.Is(ifr::Op::OrderedList)) return SetCachedBytes(control.Variable, offset, value);
  return SetControlValue(control.Variable, offset, value);
}

bool QuestionHolds(const ControlRecord& control, ByteSpan value) {
  auto held = GetQuestionValue(control);
  if (!held || IsDrivePassword(control)) return false;
  const Secret stored{std::move(*held)};
  if (control.Question.Is(ifr::Op::Password)) return HoldsPassword(control, stored, value);
  // A text ends at its terminator, whatever stands behind it.
  if (control.Question.Is(ifr::Op::String)) return TerminatedText(value) == stored.Text();
  return SameBytes(value, stored.Bytes());
}

bool IsQuestionEdited(const ControlRecord& control) {
  const VariableIndex index = control.Variable;
  if (!control.Question || index >= gVariableCache.size()) return false;
  const size_t offset = GetQuestionVarOffset(control);
  const size_t width = GetQuestionStorageWidth(control.Question);
  const auto now = Slice(gVariableCache[index], offset, width);
  if (width == 0 || !now) return false;
  const Buffer* read = ReadValueOf(index);
  return read == nullptr || !SameBytes(Slice(*read, offset, width).ValueOr({}), *now);
}

Result<uint64_t> GetQuestionNumber(const ControlRecord& control) {
  return GetControlNumber(control.Variable, GetQuestionVarOffset(control), GetQuestionValueWidth(control.Question));
}

Result<uint64_t> GetQuestionDefaultNumber(const ControlRecord& control) {
  uint64_t value = 0;
  const size_t width = std::min(GetQuestionValueWidth(control.Question), sizeof(value));
  TRY(GetControlDefaultValue(control.Variable, GetQuestionVarOffset(control), MutableBytesOf(value).first(width)));
  return value;
}

Status SetQuestionNumber(const ControlRecord& control, uint64_t value) {
  return SetControlNumber(control.Variable, GetQuestionVarOffset(control), GetQuestionValueWidth(control.Question),
                          value);
}

bool IsPasswordStoredEncoded(const ControlRecord& control) { return control.Variable == FixedVariable::Passwords; }

bool IsDrivePassword(const ControlRecord& control) {
  return control.Question.Is(ifr::Op::Password) && control.Variable == FixedVariable::DriveSecurity;
}

}  // namespace tavrel
