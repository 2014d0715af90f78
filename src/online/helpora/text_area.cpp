#include "online/helpora/text_area.h"

#include "display/fonts/text_images.h"
#include "display/layers/one_shots.h"
#include "online/helpora/layout.h"
#include "ui/widgets/edit_box.h"

namespace tavrel {

using Code = ControlActionCode;

Status TextArea::Initialize(const Rect& bounds, const BoxLook& look, size_t limit) {
  limit_ = limit;
  box_.Position = bounds.Origin();
  box_.Mix = MixOpaque;
  box_.SetPixels(TRY(RenderStyledBox(bounds.Extent(), look)));
  return text_.Reserve(limit);
}

Status TextArea::Draw() {
  box_.Raise();
  TRY(DrawText());
  if (!focused_) return Status::Success;
  TRY(CreateBoxLayer(Bounds(), FormLook::Highlight));
  const auto caret = CaretPosition();
  if (!caret) return Status::Success;
  return ShowOnce(*caret, TRY(AllocFilledBitmap({1, FormLayout->CaretHeight}, FormLook::DarkText)));
}

Response TextArea::HandleAction(Action& action) {
  if (action.IsKey()) return ConsumedIf(HandleLayoutKey(action.Code()) || Edit(action));
  if (action.PointerCode() != Code::Click || !action.PointsAt(Bounds())) return Response::Ignored;
  PlaceCaretAt(action.Pointer.Position);
  return Response::Finished;
}

void TextArea::Insert(char16_t character) {
  if (HasRoomFor(character) && !IsError(text_.Insert(caret_, character))) ++caret_;
}

bool TextArea::Edit(Action& key) {
  const Code code = key.Code();
  if (const char16_t character = TypedCharacter(key); character != 0) {
    Insert(character);
  } else if (code == Code::Left && caret_ > 0) {
    --caret_;
  } else if (code == Code::Right && caret_ < text_.size()) {
    ++caret_;
  } else if (code == Code::Backspace && caret_ > 0) {
    text_.RemoveAt(--caret_);
  } else if (code == Code::Delete && caret_ < text_.size()) {
    text_.RemoveAt(caret_);
  } else {
    return false;
  }
  ScrollToCaret();
  return true;
}

Status TextLine::Draw(const Rect& area, StringView text, Pixel color) {
  const FontSize font = FormLayout->Font;
  if (text_ != text) {
    ImageRecord image = TRY(RenderStringImage(text, font, color));
    text_ = TRY(String::From(text));
    ascent_ = image.Ascent;
    layer_.Mix = MixByAlpha;
    layer_.SetPixels(std::move(image));
  }
  layer_.Position = {area.X, area.Y + (area.Height - font.LineHeight()) / 2 + font.Height - ascent_};
  layer_.Raise();
  return Status::Success;
}

}  // namespace tavrel
