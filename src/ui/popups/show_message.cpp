#include "ui/popups/show_message.h"

#include "core/hii/strings.h"
#include "ui/graphics_session.h"
#include "ui/input/keyboard.h"

namespace tavrel {
namespace {

class BoxWithHotKeys : public MessageBox {
 public:
  explicit BoxWithHotKeys(std::span<const BoxKey> hotKeys) : hotKeys_{hotKeys} {}

  Response HandleAction(Action& action) override {
    if (action.IsKey() && IsHotKey(action.Key)) {
      outcome_.HotKey = action.Key;
      return Response::Finished;
    }
    const Response response = MessageBox::HandleAction(action);
    if (response == Response::Finished) outcome_.Button = Answer();
    return action.IsKey() && hotKeys_.empty() && Type() == MessageBoxType::NoButtons ? Response::Finished : response;
  }

  const BoxOutcome& Outcome() const { return outcome_; }

 private:
  bool IsHotKey(const ExtendedKeyRecord& key) const {
    return std::ranges::any_of(hotKeys_, [&](const BoxKey& hot) {
      return hot.ScanCode == key.ScanCode && hot.Character == key.Character &&
             MatchKeyShiftState(key.ShiftState, hot.ShiftState);
    });
  }

  std::span<const BoxKey> hotKeys_;
  BoxOutcome outcome_;
};

}  // namespace

Result<uint8_t> ShowMessageBox(StringView title, StringView message, MessageBoxType type, Opened opened) {
  const BorrowedScreen screen;
  TRY(screen.Started());
  const auto box = TRY(Make<MessageBox>());
  TRY(box->Initialize(title, message, type));
  TRY(RunModal(*box, opened));
  return box->Answer();
}

Result<uint8_t> ShowOutcomeBox(StringView title, StringView message) {
  return ShowMessageBox(title, message, MessageBoxType::Ok, Opened::AfterWait);
}

Result<uint8_t> RunMessageBox(const MessageBoxRecord& box, MessageBoxType type, Opened opened) {
  return ShowMessageBox(ProgramString(box.Title), ProgramString(box.Message), type, opened);
}

Result<uint8_t> RunOutcomeBox(const MessageBoxRecord& box) {
  return RunMessageBox(box, MessageBoxType::Ok, Opened::AfterWait);
}

Result<BoxOutcome> ShowMessageBoxEx(StringView title, StringView message, MessageBoxType type,
                                    const MessageBoxExtras& extras, std::span<const BoxKey> hotKeys, Opened opened) {
  const BorrowedScreen screen;
  TRY(screen.Started());
  const auto box = TRY(Make<BoxWithHotKeys>(hotKeys));
  TRY(box->Initialize(title, message, type, extras));
  TRY(RunModal(*box, opened));
  return box->Outcome();
}

bool Confirm(const MessageBoxRecord& question) {
  return RunMessageBox(question, MessageBoxType::YesNo).ValueOr(SecondButton) == FirstButton;
}

}  // namespace tavrel
