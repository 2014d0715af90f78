// The message box of the full-screen pages: a text of any length on a panel, and one or two buttons.
#pragma once

#include "ui/popups/popup_window.h"
#include "ui/widgets/scrollbar.h"

namespace tavrel {

enum class ButtonSet : uint8_t { Ok = 1, OkCancel, YesNo, UpdateCancel };

struct ButtonMessage {
  StringView Title;
  StringView Text;
  // With one, the text is shown as the list of what an update brings.
  StringView Header;
  // How many blanks the continuation of a wrapped line begins with.
  size_t Indent = 0;
  ButtonSet Buttons = ButtonSet::Ok;
};

class ButtonMessageBox : public PopupWindow {
 public:
  Status Initialize(const ButtonMessage& message);

  Status Draw() override;
  // Finished when there is an answer.
  Response HandleAction(Action& action) override;
  bool Accepted() const { return accepted_; }

  // Those that the panel shows just now.
  std::span<const StringView> VisibleLines() const;

 private:
  std::span<GraphicButton> Buttons() { return std::span{buttons_}.first(buttonCount_); }
  bool Scrolls() const { return lines_.size() > rowCount_; }
  Status PaintPanel(StringView header);
  Status LayOutText(const ButtonMessage& message);
  Status Wrap(const ButtonMessage& message, int width);
  void CreateButtons(ButtonSet set);
  Response HandleKey(ControlActionCode code);
  Response HandlePointer(Action& action);
  void ScrollTo(int line);
  Response Finish(size_t button);

  Layer panel_;
  Point textOrigin_;
  String text_;
  List<StringView> lines_;
  size_t rowCount_ = 0;
  int firstLine_ = 0;
  Scrollbar scrollbar_;
  std::array<GraphicButton, 2> buttons_;
  size_t buttonCount_ = 0;
  size_t selected_ = 0;
  bool accepted_ = false;
};

// Whether the first button was chosen. Of two, the second is selected at first. Status::Unsupported without a text.
Result<bool> ShowButtonMessageBox(const ButtonMessage& message, Opened opened = Opened::ByKey);

}  // namespace tavrel
