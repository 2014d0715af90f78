#include "core/expressions/conditions.h"

#include "core/dynamic/favorites.h"
#include "core/expressions/enclosing_conditions.h"
#include "core/expressions/expression.h"
#include "core/expressions/question_values.h"
#include "core/forms/question.h"
#include "core/post_state.h"
#include "core/setup_data/tables.h"
#include "core/variables/question_value.h"

namespace tavrel {
namespace {

using ifr::Op;

ConditionResult ResultOf(const ControlRecord& control, Opcode condition) {
  const auto value = EvaluateExpression(control, condition);
  if (!value || value->Number == 0) return ConditionResult::Active;
  switch (condition.Code()) {
    case Op::GrayOutIf: return ConditionResult::Gray;
    case Op::InconsistentIf: return ConditionResult::Inconsistent;
    case Op::NoSubmitIf: return ConditionResult::NoSubmit;
    default: return ConditionResult::Hidden;
  }
}

ConditionResult Combine(ConditionResult inner, ConditionResult outer) {
  if (inner == ConditionResult::Hidden) return inner;
  return inner == ConditionResult::Gray && outer == ConditionResult::Active ? inner : outer;
}

// A READ gives the question its value, and a WRITE or a default's VALUE may store one.
void RunValueExpressions(const ControlRecord& control) {
  for (const Opcode opcode : control.Question.Scope()) {
    const Opcode opener = opcode.Is(Op::Default) && opcode.Next().Is(Op::Value) ? opcode.Next() : opcode;
    if (opener == opcode && !opcode.Is(Op::Read, Op::Write)) continue;
    const auto value = EvaluateValueExpression(control, opener);
    if (opcode.Is(Op::Read) && value && value->IsNumeric())
      SetQuestionValueById(control.Page, control.Id, value->Number);
  }
}

ConditionResult ResultOfAccess(UserAccess access) {
  if (gSystemAccessLevel != AccessLevel::User || access == UserAccess::Allowed) return ConditionResult::Active;
  return access == UserAccess::Gray ? ConditionResult::Gray : ConditionResult::Hidden;
}

// Every kind of check holds only what was edited: the question that it belongs to, or any that it reads, on
// whatever page. One that fired on the values as they were read would hold everybody, and for good.
bool Fires(const ControlRecord& check) {
  const auto firing =
      check.Type == ControlType::InconsistencyCheck ? ConditionResult::Inconsistent : ConditionResult::NoSubmit;
  const EditedReads reads;
  if (EvaluateControlCondition(check) != firing) return false;
  const auto owner = FindOwnerOfCheck(check);
  return reads.Any() || (owner && IsQuestionEdited(**owner));
}

const ControlRecord* FindFiringCheck(PageNumber number, ControlType type) {
  const PageRecord* page = GetPageByNumber(number);
  if (page == nullptr || page->Hii == nullptr) return nullptr;
  return FindIf(page->Controls, [&](const ControlRecord& control) { return control.Type == type && Fires(control); });
}

}  // namespace

ConditionResult EvaluateControlCondition(const ControlRecord& control) {
  if (control.Flags.Has(ControlFlag::ValueExpressions)) RunValueExpressions(control);
  const bool byAccess = control.Access != UserAccess::ByConditions;
  return FavoriteFilterItem(
      byAccess ? ResultOfAccess(control.Access) : EvaluateCondition(control, control.Condition, control.Question),
      control);
}

ConditionResult EvaluateCondition(const ControlRecord& control, Opcode condition, Opcode enclosed) {
  if (!condition) return ConditionResult::Active;
  const EnclosingConditions conditions{condition, enclosed};
  auto result = ConditionResult::Active;
  for (size_t level = conditions.All().size(); level > 0 && result != ConditionResult::Hidden; --level) {
    result = Combine(result, ResultOf(control, conditions.All()[level - 1]));
  }
  return result;
}

const ControlRecord* FindInconsistency(PageNumber page) {
  return FindFiringCheck(page, ControlType::InconsistencyCheck);
}

const ControlRecord* FindInconsistency() {
  for (const PageRecord& page : gPageList) {
    if (const auto* check = FindInconsistency(page.Number)) return check;
  }
  return nullptr;
}

const ControlRecord* FindNoSubmit(HiiHandle hii) {
  for (const PageRecord& page : gPageList) {
    if (page.Hii != hii) continue;
    if (const auto* check = FindFiringCheck(page.Number, ControlType::NoSubmitCheck)) return check;
  }
  return nullptr;
}

Result<Buffer> EvaluateQuestionDefault(const ControlRecord& control) {
  const Opcode opener = control.Question.FindInScope(Op::Default).Next();
  if (!opener.Is(Op::Value)) return Status::NotFound;
  const auto value = TRY(EvaluateExpression(control, opener));
  if (value.IsUndefined()) return Status::NotFound;
  auto bytes = TRY(Buffer::WithSize(GetQuestionStorageWidth(control.Question)));
  CopyBytes(bytes, value.IsString() ? BytesOfAll(value.Text.View()) : BytesOf(value.Number));
  return bytes;
}

}  // namespace tavrel
