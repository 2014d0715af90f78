#pragma once

#include "ui/clock/time_editor.h"
#include "ui/widgets/graphic_button.h"

namespace tavrel {

// What the two halves of the date and time picker share: number fields to click on, and two arrow buttons.
class PickerPanel : public UiObject {
 protected:
  struct NumberField {
    PickerField Field;
    Rect Area;
  };

  static constexpr Pixel NumberColor = 0x56DDFF;
  static constexpr Pixel SelectedNumberColor = 0x083F4D;

  explicit PickerPanel(TimeEditor& editor) : editor_{editor} {}

  static FontSize Font();
  static int TextWidth(StringView text);
  // Of a field for that many digits.
  static int FieldWidth(int digits);

  static Status DrawBox(const Rect& area);
  static Status DrawCentered(const Rect& area, StringView text, Pixel color, Pixel background = TransparentKeyColor);
  // With the separator in the gaps between them.
  Status DrawFields(std::span<const NumberField> fields, StringView separator) const;

  // These are for pointer actions. The second gives -1 or 1 to `step` when an arrow is pressed.
  Response HandleFields(std::span<const NumberField> fields, Action& action);
  Response HandleArrows(Action& action, void (TimeEditor::*step)(int));

  TimeEditor& editor_;
  GraphicButton less_;
  GraphicButton more_;

 private:
  std::optional<PickerField> hovered_;
};

}  // namespace tavrel
