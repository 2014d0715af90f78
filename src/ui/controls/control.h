#pragma once

#include "core/expressions/conditions.h"
#include "display/pixels.h"
#include "ui/ui_object.h"

namespace tavrel {

// Puts the user's choice into the working cache, and tells whoever must know. A driver may refuse it.
Status ReportQuestionValue(const ControlRecord& question, ByteSpan value);

// Some questions are known by it, whatever the language on show.
String EnglishPrompt(const ControlRecord& question);

// After the stored language has changed.
void ShowCurrentLanguage();

// One row of a page's item list. The frame draws only rows that their conditions show.
// Pages are rebuilt only between actions, so a control outlives every driver call that it makes.
class Control : public UiObject {
 public:
  explicit Control(const ControlRecord& record) : record_{record} {}

  // A control that fails here is left out of the page.
  virtual Status Initialize() { return Status::Success; }

  // Takes the room of one line of text, and adds what it needs around that.
  virtual void SetDimensions(Size line);
  void SetPosition(Point position) { bounds_ = Rect::At(position, bounds_.Extent()); }
  Rect Bounds() const { return bounds_; }

  virtual bool CanTakeFocus() const { return Condition() == ConditionResult::Active; }
  virtual void SetFocus(bool focused) { focused_ = focused; }

  // While it has a list or an edit line open, it alone is drawn and gets the input.
  virtual bool IsCapturing() const { return false; }
  // Whether the click that gives it the focus also operates it.
  virtual bool ActsOnFirstClick() const { return false; }
  // Where the pointer is put when the wheel has brought the focus here.
  virtual Point PointerRest() const;

  const ControlRecord& Record() const { return record_; }
  ConditionResult Condition() const { return EvaluateControlCondition(record_); }
  bool IsShown() const;
  String Prompt() const;

 protected:
  bool IsGray() const { return Condition() == ConditionResult::Gray; }
  bool IsReadOnly() const { return record_.Flags.Has(ControlFlag::ReadOnly); }
  // Enter, or a click or double click on the row, while it has the focus.
  bool IsChosenBy(Action& action) const;

  // The two columns of the row.
  Rect PromptArea() const;
  Rect ValueArea() const;
  // The prompt in the colours of the row's state, and the marker at the start of the row.
  Status DrawPrompt() const;
  Status DrawRowMarker() const;
  // For rows that lead somewhere or do something: the icon, and the prompt beside it.
  Status DrawIconAndPrompt(const Guid& icon) const;

  Status ReportValue(ByteSpan value) const { return ReportQuestionValue(record_, value); }
  Status ReportNumber(uint64_t value) const { return ReportValue(InQuestionWidth(value)); }
  // What the user typed or entered. One that leaves the value as it was is no change, and nobody hears of it.
  Status ReportEntry(ByteSpan value) const;
  Status ReportNumberEntry(uint64_t value) const { return ReportEntry(InQuestionWidth(value)); }

  // Counts timer actions, and answers true each time that the question's refresh interval has passed.
  bool RefreshIsDue(const Action& action);

  ControlRecord record_;
  Rect bounds_;
  bool focused_ = false;

 private:
  ByteSpan InQuestionWidth(const uint64_t& value) const;

  uint8_t refreshTicks_ = 0;
};

}  // namespace tavrel
