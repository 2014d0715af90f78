#pragma once

#include "display/drawing/color.h"
#include "ui/widgets/scrollbar.h"

namespace tavrel {

// A text wrapped into an area, with a scrollbar when it has more lines than fit.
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
  void ScrollTo(int line);

  Rect area_;
  String text_;
  List<StringView> lines_;
  int firstLine_ = 0;
  Scrollbar scrollbar_;
};

}  // namespace tavrel
