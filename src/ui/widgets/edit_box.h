#pragma once

#include "base/secret.h"
#include "uefi/simple_text_output.h"
#include "ui/ui_object.h"

namespace tavrel {

struct EditBoxLook {
  bool Masked = false;
  bool ThemeImage = false;  // The theme's dark field, where there would be a light box.
  std::optional<uefi::TextColor> Color;
};

// A field for one line of text, which scrolls to keep the caret in sight. With the focus its text shows selected, and
// the first character typed replaces it; a cursor key or a click keeps it. Whatever it held is wiped when it ends.
class EditBox : public UiObject {
 public:
  EditBoxLook Look;

  // The user can type `limit` characters. SetText takes as many, or `room` where that is more.
  Status Initialize(size_t limit, size_t room = 0);
  void Place(const Rect& bounds) { bounds_ = bounds; }
  Rect Bounds() const { return bounds_; }

  // Ends an edit, as does a change of focus.
  void SetText(StringView text);
  StringView Text() const { return text_.Text(); }

  void SetFocus(bool focused);
  bool HasFocus() const { return focused_; }
  bool IsEditing() const { return editing_; }
  void EndEdit();

  Status Draw() override;
  // Finished for Enter. Esc takes an edit back, and is left to the owner when there is none.
  Response HandleAction(Action& action) override;

 private:
  static constexpr uint8_t BlinkTicks = 5;

  std::span<char16_t> Characters();
  void BeginEdit();
  // Answers whether the text was still selected, and so is gone now.
  bool ReplaceSelection();
  void Insert(char16_t character);
  void Erase(size_t index);

  Response HandleKey(Action& action);
  Response HandleClick(Point position);
  Response Blink();

  int TextRoom() const;
  Result<Secret> ShownText() const;
  StringView ScrollToCursor(StringView shown);

  Secret text_;
  Secret backup_;
  size_t limit_ = 0;
  size_t cursor_ = 0;
  size_t firstVisible_ = 0;
  Rect bounds_;
  bool focused_ = false;
  bool editing_ = false;
  bool caretShown_ = false;
  uint8_t blinkCountdown_ = BlinkTicks;
};

// The character of a key that stands for one, or 0.
char16_t TypedCharacter(const Action& action);

constexpr bool IsPrintableAscii(char16_t character) { return character >= u' ' && character <= u'~'; }

}  // namespace tavrel
