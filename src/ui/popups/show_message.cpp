#include "ui/popups/show_message.h"

#include "core/hii/strings.h"

namespace tavrel {

Result<uint8_t> ShowMessageBox(StringView title, StringView message, MessageBoxType type) {
  const auto box = TRY(Make<MessageBox>());
  TRY(box->Initialize(title, message, type));
  TRY(RunModal(*box));
  return box->Answer();
}

Result<uint8_t> RunMessageBox(const MessageBoxRecord& box, MessageBoxType type) {
  return ShowMessageBox(ProgramString(box.Title), ProgramString(box.Message), type);
}

bool Confirm(const MessageBoxRecord& question) {
  return RunMessageBox(question, MessageBoxType::YesNo).ValueOr(SecondButton) == FirstButton;
}

}  // namespace tavrel
