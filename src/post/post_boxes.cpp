#include "post/post_boxes.h"

#include "base/protocol.h"
#include "core/post_state.h"
#include "display/graphics/console_graphics.h"
#include "display/layers/screen.h"
#include "display/text_screen/text_screen.h"
#include "post/screen/messages.h"
#include "ui/input/keyboard.h"
#include "ui/popups/info_box.h"
#include "ui/popups/progress_box.h"
#include "ui/popups/selection_popup.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

constexpr uint8_t NoButton = 255;
constexpr uint32_t HundredPercent = 100;

StringView TextOrEmpty(const char16_t* text) { return text != nullptr ? text : u""; }

BoxKey ToBoxKey(const ExtendedKeyRecord& key) { return {key.ScanCode, key.Character, key.ShiftState}; }

Status UpdateProgress(ProgressBox& box, const char16_t* message, size_t percent, BoxKey* key) {
  TRY(box.Update(HundredPercent, std::min<size_t>(percent, HundredPercent),
                 message != nullptr ? std::optional<StringView>{message} : std::nullopt));
  auto* keyboard = HandleProtocol<ExtendedKeyInputProtocol>(gST->ConsoleInHandle);
  const auto pressed = keyboard != nullptr ? ReadFirstKey(*keyboard) : Status::NotFound;
  if (pressed && key != nullptr) *key = ToBoxKey(*pressed);
  return Status::Success;
}

// The boxes of this protocol are another driver's, shown when its own work is done, however long that took: they
// take only the keys pressed once they are drawn.
constexpr Opened DriverBox = Opened::AfterWait;

}  // namespace

Status DisplayPostMsgBox(const char16_t* title, const char16_t* message, MessageBoxType type, uint8_t* button) {
  TRY(RequireConsole());
  const bool overText = gPostStatus == PostStatus::TextScreen && !gScreen;
  if (overText) SaveWholeScreen();
  const auto answer = ShowMessageBox(TextOrEmpty(title), TextOrEmpty(message), type, DriverBox);
  if (overText) RestoreWholeScreen();
  if (button != nullptr) *button = answer ? *answer : NoButton;
  return answer.Error();
}

Status DisplayPostListPopup(HiiHandle strings, StringId title, size_t, const SelectionItem* items, uint16_t itemCount,
                            uint16_t* chosen) {
  TRY(RequireConsole());
  if (gPostStatus < PostStatus::BootManagerReady) return Status::NotReady;
  if (chosen == nullptr || (items == nullptr && itemCount != 0)) return Status::InvalidParameter;
  *chosen = static_cast<uint16_t>(TRY(ShowSelectionPopup(strings, title, {items, itemCount}, DriverBox)));
  return Status::Success;
}

Status DisplayMsgBoxEx(const char16_t* title, const char16_t* message, const char16_t* footer, uint32_t style,
                       MessageBoxType type, const StringId* options, uint16_t optionCount, const BoxKey* hotKeys,
                       uint16_t hotKeyCount, uint8_t* selection, BoxKey* key) {
  TRY(RequireConsole());
  if (gST->ConIn == nullptr) return Status::NotReady;
  const bool hasOptions = type == MessageBoxType::Options;
  if (title == nullptr || message == nullptr || (options == nullptr && (hasOptions || optionCount != 0)) ||
      (hotKeys == nullptr && hotKeyCount != 0))
    return Status::InvalidParameter;
  if (hasOptions && optionCount > MessageBox::MostButtons) return Status::Unsupported;

  // A graphical screen shows no text cells, and would not know that it had been wiped.
  if ((style & MessageBoxClearsScreen) != 0 && !gScreen) ClearTextScreen(LightGrayOnBlack);
  const BoxOutcome outcome = TRY(ShowMessageBoxEx(title, message, type, {{options, optionCount}, TextOrEmpty(footer)},
                                                  {hotKeys, hotKeyCount}, DriverBox));
  if (outcome.Button && selection != nullptr) *selection = *outcome.Button;
  if (outcome.HotKey && key != nullptr) *key = ToBoxKey(*outcome.HotKey);
  return Status::Success;
}

// Only a box without buttons has room for a footer.
Status DisplayProgressBox(ProgressBoxStep step, const char16_t* title, const char16_t* message, const char16_t*,
                          size_t percent, void** box, BoxKey* key) {
  TRY(RequireConsole());
  if (step < ProgressBoxStep::Open || step > ProgressBoxStep::Close) return Status::Success;
  if (box == nullptr) return Status::Unsupported;
  if (step == ProgressBoxStep::Open) {
    *box = TRY(ProgressBox::Open(TextOrEmpty(title), TextOrEmpty(message))).release();
    // Each update hands a key to the driver, which is to get none that was typed before the box was drawn.
    DropWaitingConsoleKeys();
    return Status::Success;
  }
  if (*box == nullptr) return Status::Unsupported;
  if (step == ProgressBoxStep::Update) return UpdateProgress(*static_cast<ProgressBox*>(*box), message, percent, key);
  const Owned<ProgressBox> closing{static_cast<ProgressBox*>(std::exchange(*box, nullptr))};
  return Status::Success;
}

Status DisplayInfoBox(const char16_t* title, const char16_t* message, size_t seconds, EventHandle* timer) {
  TRY(RequireConsole());
  const EventHandle closer = TRY(ShowInfoBox(TextOrEmpty(title), TextOrEmpty(message), seconds));
  if (timer != nullptr && closer != nullptr) *timer = closer;
  return Status::Success;
}

}  // namespace tavrel
