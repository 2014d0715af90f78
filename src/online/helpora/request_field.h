#pragma once

#include "online/helpora/request.h"
#include "online/helpora/text_area.h"

namespace tavrel {

// One line of contact data, which scrolls sideways to keep its caret in sight.
class RequestField : public TextArea {
 public:
  static constexpr size_t LongestText = 49;
  static constexpr size_t LongestSubject = 149;

  // Of the text it takes what could have been typed.
  Status Initialize(ContactField field, StringView text);

 private:
  bool HandleLayoutKey(ControlActionCode code) override;
  void ScrollToCaret() override;
  void PlaceCaretAt(Point pointer) override;
  std::optional<Point> CaretPosition() const override;
  Status DrawText() override;

  Rect TextBounds() const;
  int WidthBetween(size_t first, size_t end) const;
  StringView VisibleText() const;

  size_t firstVisible_ = 0;
  TextLine line_;
};

}  // namespace tavrel
