#pragma once

#include "base/secret.h"
#include "ui/controls/control.h"

namespace tavrel {

// A password question. Choosing it asks for the current password, if there is one, and twice for the new one.
// An empty new one removes the password.
class PasswordControl : public Control {
 public:
  using Control::Control;

  Status Draw() override { return DrawPrompt(); }
  Response HandleAction(Action& action) override;

 private:
  Status Edit() const;
  // The drive checks the current password, and takes the new one at once.
  Status EditOnDrive() const;
  // The entry in the question's width, and in upper case for the passwords that are asked for during POST.
  Result<Secret> Ask(StringId title) const;
  Status CheckCurrentPassword() const;
  Result<Secret> AskNewPassword() const;
};

}  // namespace tavrel
