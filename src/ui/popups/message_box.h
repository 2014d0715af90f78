#pragma once

#include "protocols/post_manager.h"
#include "ui/popups/popup_window.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/scrolling_text.h"

namespace tavrel {

// Buttons count from the left.
inline constexpr uint8_t FirstButton = 0;
inline constexpr uint8_t SecondButton = 1;  // Also what Esc and the close button answer, in every box.

struct MessageBoxExtras {
  std::span<const StringId> Options;  // Our own strings, for the buttons of MessageBoxType::Options.
  StringView Footer;                  // For MessageBoxType::NoButtons.
};

// A window with a title, a message, and a row of buttons or a progress bar.
class MessageBox : public PopupWindow {
 public:
  static constexpr size_t MostButtons = 4;

  // Only the low four bits of the type count.
  Status Initialize(StringView title, StringView message, MessageBoxType type, const MessageBoxExtras& extras = {});

  // For a box that will be offered no actions.
  void TakeNoInput() { look_.Style.Clear(WindowStyle::CloseButton); }
  // Before Initialize: leaves room for longer messages, as a box with a progress bar does.
  void ExpectOtherMessages() { messageChanges_ = true; }
  // The box keeps its size.
  Status SetMessage(StringView message) { return message_.SetText(message_.Bounds(), message); }
  void SetProgress(uint32_t total, uint32_t current) { progress_.SetProgress(total, current); }
  MessageBoxType Type() const { return type_; }

  Status Draw() override;
  // After a Draw, when only the progress has changed: the rest of the box stays as it was drawn.
  Status DrawProgress() { return type_ == MessageBoxType::Progress ? progress_.Draw() : Status::Success; }
  // Finished when there is an answer.
  Response HandleAction(Action& action) override;
  uint8_t Answer() const { return selected_; }

 private:
  std::span<GraphicButton> Buttons() { return std::span{buttons_}.first(buttonCount_); }
  void AddButton(StringView text);
  Status LayOut(StringView message, bool withButtonRow);
  Response HandleKey(Action& action);
  Response Finish(uint8_t answer);

  MessageBoxType type_ = MessageBoxType::NoButtons;
  ScrollingText message_;
  bool messageChanges_ = false;
  Rect buttonRow_;
  String footer_;
  ProgressBar progress_;
  std::array<GraphicButton, MostButtons> buttons_;
  size_t buttonCount_ = 0;
  uint8_t selected_ = FirstButton;
};

}  // namespace tavrel
