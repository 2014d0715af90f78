#pragma once

#include "ui/controls/control.h"
#include "ui/widgets/edit_box.h"

namespace tavrel {

// What the escape directives at the start of a question's English prompt ask for.
struct PromptCodes {
  bool Auto = false;                 // a: the default value reads "Auto".
  uint32_t Decimals = 0;             // f
  std::optional<uint32_t> WarnFrom;  // w
  bool Masked = false;               // s
};

PromptCodes ReadPromptCodes(const ControlRecord& question);

// A row whose value is typed into a field. Until an edit begins, the field shows what the working cache holds.
class EditControl : public Control {
 public:
  using Control::Control;

  void SetFocus(bool focused) override;
  bool IsCapturing() const override { return field_.IsEditing(); }
  Status Draw() override;
  Response HandleAction(Action& action) override;

 protected:
  // Puts the question's value into the field.
  virtual Status ShowValue() = 0;
  // Gives the question the value that the field holds.
  virtual void StoreText() = 0;
  // Any key but Enter.
  virtual Response HandleKey(Action& action) = 0;

  // Stores an edit and ends it. Answers whether there was one.
  bool Commit();

  EditBox field_;

 private:
  Status DrawFieldAlone();
};

}  // namespace tavrel
