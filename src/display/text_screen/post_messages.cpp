#include "display/text_screen/post_messages.h"

#include "core/hii/text_width.h"
#include "display/pointer.h"

namespace tavrel {
namespace {

struct MessageArea {
  size_t Top = 0;
  size_t LastRow = FullTextGrid.Rows;
  size_t Columns = FullTextGrid.Columns;
};

constexpr MessageArea StartUpArea{.Top = 0, .LastRow = 24, .Columns = 80};

MessageArea gArea;
bool gAreaShown;

std::span<TextCell> AreaRow(size_t row) {
  const auto cells = TextRow(row);
  return cells.first(std::min(cells.size(), gArea.Columns));
}

void ScrollPostMessages() {
  const size_t last = std::min(gArea.LastRow, TextRows() - 1);
  for (size_t row = gArea.Top; row < last; ++row) std::ranges::copy(AreaRow(row + 1), AreaRow(row).begin());
  for (TextCell& cell : AreaRow(last)) cell.Character = u' ';
}

void ScrollIfPast(size_t lastRow) {
  if (gPostCursorRow <= lastRow) return;
  ScrollPostMessages();
  gPostCursorRow = lastRow;
}

// Writes up to the next line break or the edge, and moves the cursor on. False when that ended the message.
bool PrintPiece(StringView& message, size_t width) {
  StringView piece = message.substr(0, message.find_first_of(u"\r\n"));
  const size_t fitting = CountCharsInWidth(piece, width - std::min(gPostCursorColumn, width));
  // A line that is still empty takes one character in any case, or we would never get on.
  piece = piece.substr(0, std::max<size_t>(fitting, gPostCursorColumn == 0 ? 1 : 0));
  WriteTextAt(gPostCursorColumn, gPostCursorRow, piece, gPostMessageAttribute);
  gPostCursorColumn += GetStringCells(piece);
  message.remove_prefix(piece.size());
  if (message.empty()) return false;

  const bool carriageReturn = message.starts_with(u'\r');
  if (carriageReturn) message.remove_prefix(1);
  const bool lineFeed = message.starts_with(u'\n');
  if (lineFeed) message.remove_prefix(1);
  gPostCursorColumn = 0;
  if (lineFeed || !carriageReturn) ++gPostCursorRow;
  return true;
}

// The rows in use go with the area, as far as they fit; the most recent ones are kept.
void MoveArea(size_t top) {
  const size_t end = std::clamp(gPostCursorRow, gArea.Top, std::max(TextRows(), gArea.Top));
  const size_t kept = std::min(end - gArea.Top, TextRows() - top);
  const size_t from = end - kept;
  for (size_t moved = 0; moved < kept && from != top; ++moved) {
    // Start at the end that moves into free rows.
    const size_t row = top > from ? kept - 1 - moved : moved;
    std::ranges::copy(TextRow(from + row), TextRow(top + row).begin());
  }
  for (size_t row = gArea.Top; row < end; ++row) {
    if (row < top || row >= top + kept) std::ranges::fill(TextRow(row), BlankCell);
  }
  gArea = {top, std::min(gArea.LastRow, TextRows()), std::min(gArea.Columns, TextColumns())};
  gPostCursorRow = top + kept;
}

}  // namespace

void PrintPostMessage(StringView message, PostLine line) {
  const bool finish = line == PostLine::Finish;
  if (finish && gPostCursorRow > gArea.LastRow) {
    ScrollIfPast(gArea.LastRow);
    gPostCursorColumn = 0;
  }
  do {
    if (finish) ScrollIfPast(TextRows() - 1);
  } while (PrintPiece(message, finish ? std::min(gArea.Columns, TextColumns()) : TextColumns()));

  if (gAreaShown) {
    MarkTextRowsDirty(gArea.Top, gPostCursorRow);
    FlushTextScreen();
    PointerRefresh();
  }
  if (!finish) return ScrollIfPast(gArea.LastRow);
  gPostCursorColumn = 0;
  ++gPostCursorRow;
}

void ResetPostMessageArea() {
  gArea = StartUpArea;
  gPostCursorColumn = gPostCursorRow = 0;
}

void SetPostMessageArea(size_t topRow) {
  if (!std::exchange(gAreaShown, true)) MoveArea(std::min(topRow, TextRows() - 1));
  if (gPostCursorRow <= gArea.Top) return;
  MarkTextRowsDirty(gArea.Top, gPostCursorRow - 1);
  FlushTextScreen();
}

}  // namespace tavrel
