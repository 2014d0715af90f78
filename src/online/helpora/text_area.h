#pragma once

#include "base/string.h"
#include "display/drawing/boxes.h"
#include "display/layers/layer.h"
#include "ui/ui_object.h"

namespace tavrel {

// What a contact field and the description share: a box, a text of limited length, and a caret in that text.
class TextArea : public UiObject {
 public:
  StringView Text() const { return {text_.data(), text_.size()}; }
  Rect Bounds() const { return box_.Bounds(); }
  void SetFocus(bool focused) { focused_ = focused; }

  Status Draw() override;
  // Give it keys only while it has the focus. Finished for a click that asks for the focus.
  Response HandleAction(Action& action) override;

 protected:
  // All the memory that editing takes is had here.
  Status Initialize(const Rect& bounds, const BoxLook& look, size_t limit);

  size_t Limit() const { return limit_; }
  void Insert(char16_t character);
  virtual bool HasRoomFor(char16_t) const { return text_.size() < limit_; }

  // Answers whether the key is one of those that depend on how the text is laid out.
  virtual bool HandleLayoutKey(ControlActionCode code) = 0;
  // After the text or the caret has changed.
  virtual void ScrollToCaret() = 0;
  virtual void PlaceCaretAt(Point pointer) = 0;
  // The caret's top, on the screen; nothing while it is scrolled out of view.
  virtual std::optional<Point> CaretPosition() const = 0;
  virtual Status DrawText() = 0;

  size_t caret_ = 0;

 private:
  bool Edit(Action& key);

  List<char16_t> text_;
  size_t limit_ = 0;
  Layer box_;
  bool focused_ = false;
};

// A line of the form's text that is rendered again only when it changes, which keeps a full description quick.
class TextLine {
 public:
  // Halfway down the area, at its left.
  Status Draw(const Rect& area, StringView text, Pixel color);

 private:
  String text_;
  int ascent_ = 0;
  Layer layer_;
};

}  // namespace tavrel
