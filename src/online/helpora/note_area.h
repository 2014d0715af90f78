#pragma once

#include "online/helpora/text_area.h"
#include "ui/widgets/scrollbar.h"

namespace tavrel {

// The description of the problem: lines that wrap, and scroll when there are many.
// A line break is one line feed while it is edited, but counts as the CR LF that it will be sent as.
class NoteArea : public TextArea {
 public:
  Status Initialize();
  Result<String> TextToSend() const;

  Response HandleAction(Action& action) override;

 private:
  static constexpr int VisibleLines = 11;

  bool HasRoomFor(char16_t character) const override;
  bool HandleLayoutKey(ControlActionCode code) override;
  void ScrollToCaret() override;
  void PlaceCaretAt(Point pointer) override;
  std::optional<Point> CaretPosition() const override;
  Status DrawText() override;

  Rect TextBounds() const;
  Rect ScrollbarBounds() const;
  void Wrap();
  Status WrapTo(int width);
  int LineCount() const { return static_cast<int>(lines_.size()); }
  bool Scrolls() const { return LineCount() > VisibleLines; }
  size_t StartOf(int line) const { return lines_[line].data() - Text().data(); }
  size_t Column() const { return caret_ - StartOf(caretLine_); }

  void MoveCaret(int line, size_t column);
  void TurnPage(int direction);
  void ShowFrom(int line);

  List<StringView> lines_;  // Views of the text; there is always one.
  int caretLine_ = 0;       // Where a word was cut, the caret's place alone does not tell.
  int topLine_ = 0;
  std::array<TextLine, VisibleLines> shown_;
  Scrollbar scrollbar_;
};

}  // namespace tavrel
