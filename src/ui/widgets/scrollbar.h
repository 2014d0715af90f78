#pragma once

#include "ui/widgets/graphic_button.h"

namespace tavrel {

inline constexpr int ScrollbarWidth = 25;

// What the user wants of a list. It is the owner who scrolls.
struct ScrollRequest {
  enum Kind : uint8_t { LineUp, LineDown, ShowFrom };

  Kind What = LineUp;
  int First = 0;  // In the units of the range, and never so far that the view would pass the end.

  // For an owner that moves its view and has no selection: the first line then, which may lie beyond either end.
  constexpr int AppliedTo(int first) const { return What == ShowFrom ? First : first + (What == LineUp ? -1 : 1); }
};

// Two arrows, a track and a thumb that shows which part of a list is in view.
class Scrollbar : public UiObject {
 public:
  Scrollbar();

  void Place(Point position, int height);
  // In any unit: lines, rows or pixels.
  void SetRange(int first, int visible, int total);

  Status Draw() override;
  // Finished when there is a request.
  Response HandleAction(Action& action) override;
  ScrollRequest Request() const { return request_; }

  bool IsDragging() const { return grabOffset_.has_value(); }
  // Ends a drag and the thumb's highlight, and answers whether that shows.
  bool Release();

 private:
  Rect Thumb() const;
  Response Drag(Point pointer);
  Response ClickTrack(Point pointer);
  Response RequestThumbAt(int top);

  GraphicButton up_;
  GraphicButton down_;
  Rect track_;
  int first_ = 0;
  int visible_ = 1;
  int total_ = 1;
  bool thumbActive_ = false;
  std::optional<int> grabOffset_;  // From the thumb's top to the pointer.
  ScrollRequest request_;
};

}  // namespace tavrel
