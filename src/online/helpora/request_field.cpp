#include "online/helpora/request_field.h"

#include "display/fonts/measure.h"
#include "online/helpora/layout.h"

namespace tavrel {

Status RequestField::Initialize(ContactField field, StringView text) {
  TRY(TextArea::Initialize(FormLayout->Field(field), FormLook::Field,
                           field == ContactField::Subject ? LongestSubject : LongestText));
  for (const char16_t character : text) {
    if (character >= u' ') Insert(character);
  }
  caret_ = 0;
  return Status::Success;
}

bool RequestField::HandleLayoutKey(ControlActionCode code) {
  if (code != ControlActionCode::Home && code != ControlActionCode::End) return false;
  caret_ = code == ControlActionCode::Home ? 0 : Text().size();
  ScrollToCaret();
  return true;
}

void RequestField::ScrollToCaret() {
  const int room = TextBounds().Width;
  firstVisible_ = std::min(firstVisible_, caret_);
  while (WidthBetween(firstVisible_, caret_) > room) ++firstVisible_;
  // No room stays empty at the right while there is text beyond the left edge.
  while (firstVisible_ > 0 && WidthBetween(firstVisible_ - 1, Text().size()) <= room) --firstVisible_;
}

void RequestField::PlaceCaretAt(Point pointer) {
  caret_ = firstVisible_ + CharIndexAtX(VisibleText(), FormLayout->Font, pointer.X - TextBounds().X);
}

std::optional<Point> RequestField::CaretPosition() const {
  const Rect area = TextBounds();
  return Point{area.X + WidthBetween(firstVisible_, caret_), area.Y + (area.Height - FormLayout->CaretHeight) / 2};
}

Status RequestField::DrawText() { return line_.Draw(TextBounds(), VisibleText(), FormLook::DarkText); }

Rect RequestField::TextBounds() const {
  const Rect box = Bounds();
  return {box.X + FormLayout->TextInset, box.Y, box.Width - 2 * FormLayout->TextInset, box.Height};
}

int RequestField::WidthBetween(size_t first, size_t end) const {
  return GetStringPixelWidth(Text().substr(first, end - first), FormLayout->Font);
}

StringView RequestField::VisibleText() const {
  const StringView rest = Text().substr(firstVisible_);
  return rest.substr(0, CharsFittingWidth(rest, FormLayout->Font, TextBounds().Width));
}

}  // namespace tavrel
