#pragma once

#include "ui/controls/control.h"
#include "ui/widgets/scrollbar.h"

namespace tavrel {

// The item list of a page: it lays the rows out from the top, scrolls, and moves the focus.
class Frame : public UiObject {
 public:
  using Controls = List<Owned<Control>>;

  // With as many rows as before, the focus and the scroll position stay.
  void SetControls(Controls controls);
  // Measures the rows again, as after a change of language.
  void SizeControls();

  Status Draw() override;
  // What the focused row, or for ticks any row, makes of the action.
  Response OfferToControls(Action& action);
  // Moving about: keys, the wheel, the scrollbar, and clicks on other rows.
  // Finished when a click has given the focus to a row that wants that click too.
  Response HandleAction(Action& action) override;

  Control* Focused() const { return focused_ ? controls_[*focused_].get() : nullptr; }
  bool IsCapturing() const { return focused_ && Focused()->IsCapturing(); }
  bool IsDragging() const { return scrollbar_.IsDragging(); }

  void FocusFirst();
  void FocusQuestion(QuestionId id);

 private:
  // Hidden rows have none.
  int HeightOf(size_t index) const;
  int HeightOfRows(size_t first, size_t end) const;
  // Both keep at least one row that shows, however tall.
  void ShowFrom(size_t first);
  void ShowUpTo(size_t end);
  void ScrollToOffset(int offset);
  bool IsInView(size_t index) const { return index >= first_ && index < end_; }

  bool SetFocus(size_t index);
  void ClearFocus();
  void FocusInView(bool fromBottom);
  bool MoveFocus(bool up);
  void PageUp();
  void PageDown();

  Response HandleKey(ControlActionCode code);
  Response HandleWheel(Action& action);
  Response HandleClick(Action& action);
  void DrawScrollbar();

  Controls controls_;
  std::optional<size_t> focused_;
  size_t first_ = 0;  // The rows in view, hidden ones included.
  size_t end_ = 0;
  bool needsScrollbar_ = false;
  Scrollbar scrollbar_;
};

}  // namespace tavrel
