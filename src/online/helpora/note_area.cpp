#include "online/helpora/note_area.h"

#include "display/fonts/measure.h"
#include "display/layers/one_shots.h"
#include "online/helpora/layout.h"
#include "online/helpora/scrolled_rows.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

constexpr char16_t LineBreak = u'\n';
constexpr int ScreensOfText = 2;
constexpr Point ScrollbarInset{8, 6};

}  // namespace

Status NoteArea::Initialize() {
  const Rect box = FormLayout->Note();
  const int columns = box.Inset(FormLayout->TextInset).Width / FormLayout->Font.Width;
  TRY(TextArea::Initialize(box, FormLook::Note, (columns * VisibleLines + 1) * ScreensOfText - 1));
  scrollbar_.Place(ScrollbarBounds().Origin(), ScrollbarBounds().Height);
  return lines_.Append(Text());
}

Result<String> NoteArea::TextToSend() const {
  String text;
  for (const char16_t character : Text()) {
    if (character == LineBreak) TRY(text.Append(u'\r'));
    TRY(text.Append(character));
  }
  return text;
}

Response NoteArea::HandleAction(Action& action) {
  if (Scrolls() && Taken(ScrollRows(action, scrollbar_, Bounds(), topLine_))) {
    ShowFrom(topLine_);
    return Response::Consumed;
  }
  return TextArea::HandleAction(action);
}

bool NoteArea::HasRoomFor(char16_t character) const {
  const size_t breaks = std::ranges::count(Text(), LineBreak) + (character == LineBreak ? 1 : 0);
  return Text().size() + breaks < Limit();
}

bool NoteArea::HandleLayoutKey(Code code) {
  switch (code) {
    case Code::Up: MoveCaret(caretLine_ - 1, Column()); break;
    case Code::Down: MoveCaret(caretLine_ + 1, Column()); break;
    case Code::Home: MoveCaret(caretLine_, 0); break;
    case Code::End: MoveCaret(caretLine_, SIZE_MAX); break;
    case Code::PageUp: TurnPage(-1); break;
    case Code::PageDown: TurnPage(1); break;
    case Code::Select:
      Insert(LineBreak);
      ScrollToCaret();
      break;
    default: return false;
  }
  return true;
}

void NoteArea::ScrollToCaret() {
  Wrap();
  int line = 0;
  while (line + 1 < LineCount() && StartOf(line) + lines_[line].size() < caret_) ++line;
  MoveCaret(line, caret_ - StartOf(line));
}

void NoteArea::PlaceCaretAt(Point pointer) {
  const Point offset = pointer - TextBounds().Origin();
  const int row = std::clamp(offset.Y / FormLayout->LineHeight(), 0, VisibleLines - 1);
  const int line = std::min(topLine_ + row, LineCount() - 1);
  MoveCaret(line, CharIndexAtX(lines_[line], FormLayout->Font, offset.X));
}

std::optional<Point> NoteArea::CaretPosition() const {
  const int row = caretLine_ - topLine_;
  if (row < 0 || row >= VisibleLines) return std::nullopt;
  return TextBounds().Origin() + Point{GetStringPixelWidth(lines_[caretLine_].substr(0, Column()), FormLayout->Font),
                                       row * FormLayout->LineHeight()};
}

Status NoteArea::DrawText() {
  Rect row = TextBounds();
  row.Height = FormLayout->LineHeight();
  for (int line = topLine_; line < std::min(topLine_ + VisibleLines, LineCount()); ++line, row.Y += row.Height) {
    TRY(shown_[line % VisibleLines].Draw(row, lines_[line], FormLook::NoteText));
  }
  if (!Scrolls()) return Status::Success;
  TRY(CreateBoxLayer(ScrollbarBounds(), FormLook::ScrollbarGround));
  scrollbar_.SetRange(topLine_, VisibleLines, LineCount());
  return scrollbar_.Draw();
}

Rect NoteArea::ScrollbarBounds() const {
  return {Bounds().Right() - ScrollbarWidth - ScrollbarInset.X, Bounds().Y + ScrollbarInset.Y, ScrollbarWidth,
          VisibleLines * FormLayout->LineHeight() - ScrollbarInset.Y};
}

Rect NoteArea::TextBounds() const { return Bounds().Inset(FormLayout->TextInset); }

void NoteArea::Wrap() {
  const int width = TextBounds().Width;
  Status status = WrapTo(width);
  if (!IsError(status) && Scrolls()) status = WrapTo(width - ScrollbarWidth - 2 * FormLayout->NoteScrollMargin);
  if (!IsError(status)) return;
  // Out of memory, the old lines no longer fit the text. One long line does, until the next key.
  lines_.Truncate(1);
  lines_[0] = Text();
}

Status NoteArea::WrapTo(int width) {
  const StringView text = Text();
  auto lines = TRY(WrapTextToPixelWidth(text, FormLayout->Font, width));
  // The caret needs a line to stand on.
  if (text.empty() || text.ends_with(LineBreak)) TRY(lines.Append(text.substr(text.size())));
  lines_ = std::move(lines);
  return Status::Success;
}

// As near as the text allows, and into view.
void NoteArea::MoveCaret(int line, size_t column) {
  caretLine_ = std::clamp(line, 0, LineCount() - 1);
  caret_ = StartOf(caretLine_) + std::min(column, lines_[caretLine_].size());
  ShowFrom(std::clamp(topLine_, caretLine_ - VisibleLines + 1, caretLine_));
}

// The caret keeps its place in the box.
void NoteArea::TurnPage(int direction) {
  const int row = std::clamp(caretLine_ - topLine_, 0, VisibleLines - 1);
  ShowFrom(topLine_ + direction * VisibleLines);
  MoveCaret(topLine_ + row, Column());
}

void NoteArea::ShowFrom(int line) { topLine_ = std::max(std::min(line, LineCount() - VisibleLines), 0); }

}  // namespace tavrel
