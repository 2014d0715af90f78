#pragma once

#include "core/setup_data/records.h"
#include "ui/widgets/scrolling_text.h"

namespace tavrel {

// Where the help area's texts stand, from the top of the area to its bottom.
Rect HelpTextColumn();

// The help of the focused row, beside the item list.
class HelpText : public UiObject {
 public:
  // Null empties it.
  void Explain(const ControlRecord* record);
  void SetFocus(bool focused) { focused_ = focused; }
  bool Scrolls() const { return text_.Scrolls(); }

  // The text alone, over whatever is there.
  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  String help_;
  ScrollingText text_;
  bool focused_ = false;
  bool hovered_ = false;
};

}  // namespace tavrel
