#include "ui/widgets/edit_box.h"

#include "display/fonts/input_box.h"
#include "display/fonts/measure.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

constexpr char16_t MaskCharacter = u'*';

}  // namespace

char16_t TypedCharacter(const Action& action) {
  return action.IsKey() && action.Key.ScanCode == 0 && action.Key.Character >= u' ' ? action.Key.Character : 0;
}

Status EditBox::Initialize(size_t limit, size_t room) {
  const size_t size = std::max(limit, room) * sizeof(char16_t);
  backup_ = TRY(Secret::From({}, size));
  text_ = TRY(Secret::From({}, size));
  limit_ = limit;
  EndEdit();
  return Status::Success;
}

void EditBox::SetText(StringView text) {
  const size_t copied = CopyBytes(text_.Bytes(), BytesOfAll(text));
  Wipe(text_.Bytes().subspan(copied));
  EndEdit();
}

void EditBox::SetFocus(bool focused) {
  if (std::exchange(focused_, focused) == focused) return;
  caretShown_ = false;
  blinkCountdown_ = BlinkTicks;
  EndEdit();
}

void EditBox::EndEdit() {
  editing_ = false;
  cursor_ = Text().size();
}

Status EditBox::Draw() {
  const Secret shown = TRY(ShownText());
  const String cut = focused_ ? String{} : TRY(CutWithEllipsis(shown.Text(), gScreen->BaseFont(), TextRoom()));
  const StringView text = focused_ ? ScrollToCursor(shown.Text()) : cut.View();
  return RenderInputBox({.Area = bounds_,
                         .Text = text,
                         .Font = gScreen->BaseFont(),
                         .Editing = editing_,
                         .Plain = editing_ || !focused_,
                         .Caret = caretShown_ ? std::optional{cursor_ - firstVisible_} : std::nullopt,
                         .ThemeImage = Look.ThemeImage,
                         .ColorIndex = Look.Color ? static_cast<uint8_t>(*Look.Color) : uint8_t{0}});
}

Response EditBox::HandleAction(Action& action) {
  if (!focused_) return Response::Ignored;
  if (action.IsTicks()) return Blink();

  const bool clicked = action.PointerCode() == Code::Click && action.PointsAt(bounds_);
  const Response response = clicked ? HandleClick(action.Pointer.Position) : HandleKey(action);
  // Whoever is typing wants to see where.
  if (Taken(response) && editing_) {
    caretShown_ = true;
    blinkCountdown_ = BlinkTicks;
  }
  return response;
}

std::span<char16_t> EditBox::Characters() {
  return {reinterpret_cast<char16_t*>(text_.Bytes().data()), text_.Bytes().size() / sizeof(char16_t)};
}

void EditBox::BeginEdit() {
  if (!std::exchange(editing_, true)) CopyBytes(backup_.Bytes(), text_.Bytes());
}

bool EditBox::ReplaceSelection() {
  if (editing_) return false;
  BeginEdit();
  Wipe(text_.Bytes());
  cursor_ = 0;
  return true;
}

void EditBox::Insert(char16_t character) {
  ReplaceSelection();
  if (Text().size() >= limit_) return;
  const auto rest = Characters().subspan(cursor_++);
  std::shift_right(rest.begin(), rest.end(), 1);
  rest.front() = character;
}

void EditBox::Erase(size_t index) {
  if (index >= Text().size()) return;
  const auto rest = Characters().subspan(index);
  *std::shift_left(rest.begin(), rest.end(), 1) = 0;
}

Response EditBox::HandleKey(Action& action) {
  const auto moveTo = [&](size_t position) {
    BeginEdit();
    cursor_ = std::min(position, Text().size());
  };
  switch (action.KeyCode()) {
    case Code::Left: moveTo(std::max<size_t>(cursor_, 1) - 1); break;
    case Code::Right: moveTo(cursor_ + 1); break;
    case Code::Home: moveTo(0); break;
    case Code::End: moveTo(Text().size()); break;
    case Code::Up:
    case Code::Down: EndEdit(); break;
    case Code::Select: EndEdit(); return Response::Finished;
    case Code::Backspace:
      if (!ReplaceSelection() && cursor_ > 0) Erase(--cursor_);
      break;
    case Code::Delete:
      if (!ReplaceSelection()) Erase(cursor_);
      break;
    case Code::Cancel:
      if (!editing_) return Response::Ignored;
      SetText(backup_.Text());
      break;
    default:
      if (TypedCharacter(action) == 0) return Response::Ignored;
      Insert(TypedCharacter(action));
  }
  return Response::Consumed;
}

Response EditBox::HandleClick(Point position) {
  const auto shown = ShownText();
  if (!shown) return Response::Ignored;
  const StringView visible = ScrollToCursor(shown->Text());
  const int textLeft = bounds_.X + gScreen->Theme.InputBox.TextInset;
  BeginEdit();
  cursor_ = firstVisible_ + CharIndexAtX(visible, gScreen->BaseFont(), position.X - textLeft);
  return Response::Consumed;
}

Response EditBox::Blink() {
  if (--blinkCountdown_ > 0) return Response::Ignored;
  blinkCountdown_ = BlinkTicks;
  caretShown_ = !caretShown_;
  return Response::Consumed;
}

int EditBox::TextRoom() const { return bounds_.Width - 2 * gScreen->Theme.InputBox.TextInset; }

Result<Secret> EditBox::ShownText() const {
  const ByteSpan text = BytesOfAll(Text());
  Secret shown = TRY(Secret::From(text, text.size()));
  if (!Look.Masked) return shown;
  for (size_t offset = 0; offset < text.size(); offset += sizeof(MaskCharacter))
    WriteAt(shown.Bytes(), offset, MaskCharacter);
  return shown;
}

// Gives the part that shows. It moves no more than it must, and leaves no room unused while text is hidden on the left.
StringView EditBox::ScrollToCursor(StringView shown) {
  const FontSize font = gScreen->BaseFont();
  const auto fits = [&](size_t first, size_t end) {
    return GetStringPixelWidth(shown.substr(first, end - first), font) <= TextRoom();
  };
  firstVisible_ = std::min(firstVisible_, cursor_);
  while (firstVisible_ < cursor_ && !fits(firstVisible_, cursor_)) ++firstVisible_;
  while (firstVisible_ > 0 && fits(firstVisible_ - 1, shown.size())) --firstVisible_;
  const StringView rest = shown.substr(firstVisible_);
  return rest.substr(0, std::max(CharsFittingWidth(rest, font, TextRoom()), cursor_ - firstVisible_));
}

}  // namespace tavrel
