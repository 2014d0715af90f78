// The questions that an expression refers to.
#pragma once

#include "core/expressions/expression.h"

namespace tavrel {

// The question's first eight bytes. One that a live form set does not have reads as 0.
Result<uint64_t> EvalQuestionRef(PageNumber page, QuestionId id);

// The value of the control's own question; for a check, of the question that it belongs to.
Result<ExpressionValue> EvalOwnQuestion(const ControlRecord& control);

// The page on which a QUESTION_REF3 looks for its question.
Result<PageNumber> FindReferredPage(const ControlRecord& control, Opcode reference);

Status SetQuestionValueById(PageNumber page, QuestionId id, uint64_t value);

// The question that a check belongs to, which the parser puts right before it.
Result<const ControlRecord*> FindOwnerOfCheck(const ControlRecord& check);

// While one lives, notes whether any question that the expressions read has been edited, on whatever page.
class EditedReads {
 public:
  EditedReads();
  ~EditedReads();
  EditedReads(const EditedReads&) = delete;
  EditedReads& operator=(const EditedReads&) = delete;

  bool Any() const { return any_; }
  static void Note(const ControlRecord& question);

 private:
  EditedReads* outer_;
  bool any_ = false;
};

}  // namespace tavrel
