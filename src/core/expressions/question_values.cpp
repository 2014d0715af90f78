#include "core/expressions/question_values.h"

#include "core/forms/links.h"
#include "core/hii/strings.h"
#include "core/variables/question_value.h"

namespace tavrel {
namespace {

constinit EditedReads* gEditedReads = nullptr;

Result<PageNumber> FindTopPageOfDevice(StringView devicePathText, PageNumber fallback) {
  std::optional<PageNumber> found;
  for (const PageRecord& page : gPageList) {
    if (page.Hii == nullptr || page.Parent != MainPage) continue;
    if (const auto text = GetDriverPathText(page.Hii); !text || *text != devicePathText) continue;
    if (found) return Status::NotFound;
    found = page.Number;
  }
  return found.value_or(fallback);
}

}  // namespace

EditedReads::EditedReads() : outer_{std::exchange(gEditedReads, this)} {}

EditedReads::~EditedReads() {
  gEditedReads = outer_;
  if (outer_ != nullptr) outer_->any_ |= any_;
}

void EditedReads::Note(const ControlRecord& question) {
  if (gEditedReads != nullptr && !gEditedReads->any_) gEditedReads->any_ = IsQuestionEdited(question);
}

Result<const ControlRecord*> FindOwnerOfCheck(const ControlRecord& check) {
  const PageRecord* page = GetPageByNumber(check.Page);
  if (page == nullptr) return Status::NotFound;
  const ControlRecord* owner = nullptr;
  for (const ControlRecord& control : page->Controls) {
    if (!control.IsCheck()) {
      owner = &control;
    } else if (control.Condition == check.Condition && owner != nullptr) {
      return owner;
    }
  }
  return Status::NotFound;
}

Result<uint64_t> EvalQuestionRef(PageNumber page, QuestionId id) {
  if (const PageRecord* record = GetPageByNumber(page); record == nullptr || record->Hii == nullptr) {
    return Status::NotFound;
  }
  const auto question = FindQuestion(page, id);
  if (question.Error() == Status::NotFound) return 0;
  EditedReads::Note(*TRY(question));
  return GetQuestionNumber(**question);
}

Result<ExpressionValue> EvalOwnQuestion(const ControlRecord& control) {
  if (!control.IsCheck()) return ExpressionValue::Uint64(TRY(EvalQuestionRef(control.Page, control.Id)));

  const ControlRecord owner = *TRY(FindOwnerOfCheck(control));
  EditedReads::Note(owner);
  if (owner.Type != ControlType::String) return ExpressionValue::Uint64(TRY(GetQuestionNumber(owner)));
  String text = TRY(StringFromBytes(TRY(GetQuestionValue(owner))));
  if (text.empty()) return Status::NotStarted;
  return ExpressionValue::OfText(std::move(text));
}

Result<PageNumber> FindReferredPage(const ControlRecord& control, Opcode reference) {
  const auto fields = reference.As<ifr::QuestionRef3>();
  if (const Guid formset = fields.FormSetId; formset != Guid{}) return FindPageByFormset(formset);
  if (fields.DevicePath == 0) return control.Page;
  return FindTopPageOfDevice(TRY(HiiGetString(control.Hii, fields.DevicePath)), control.Page);
}

Status SetQuestionValueById(PageNumber page, QuestionId id, uint64_t value) {
  return SetQuestionNumber(*TRY(FindQuestion(page, id)), value);
}

}  // namespace tavrel
