#pragma once

#include "online/helpora/text_area.h"

namespace tavrel {

// The line under the form that says what will be sent. Under the pointer, a balloon says all of it.
class PrivacyNote : public UiObject {
 public:
  Status Initialize();

  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  Status PaintBalloon(StringView text);

  Rect bounds_;
  String firstLine_;
  TextLine line_;
  Layer balloon_;
  bool hovered_ = false;
};

}  // namespace tavrel
