#pragma once

#include "display/drawing/color.h"
#include "display/fonts/measure.h"
#include "ui/widgets/scrollbar.h"

namespace tavrel {

// A text wrapped into an area, with a scrollbar when it has more lines than fit.
// One whose every line is a label, a colon, padding and more is shown as a table, whatever the widths of its letters.
class ScrollingText : public UiObject {
 public:
  Pixel Color = White;

  // Another text starts at its top; the same one stays where it was scrolled to.
  Status SetText(const Rect& area, StringView text);

  Status Draw() override;
  // Up and Down, the wheel and the scrollbar.
  Response HandleAction(Action& action) override;

  Rect Bounds() const { return area_; }
  bool Scrolls() const { return lines_.size() > VisibleLines(); }
  bool IsDragging() const { return scrollbar_.IsDragging(); }

 private:
  size_t VisibleLines() const;
  Status DrawTable(const Rect& area, TextLines rows) const;
  void ScrollTo(int line);

  Rect area_;
  String text_;
  List<StringView> lines_;
  std::optional<int> secondColumn_;
  int firstLine_ = 0;
  Scrollbar scrollbar_;
};

}  // namespace tavrel
