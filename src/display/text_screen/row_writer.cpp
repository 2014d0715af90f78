#include "display/text_screen/row_writer.h"

#include "core/hii/text_width.h"
#include "uefi/hii_package.h"

namespace tavrel {
namespace {

using Cells = RowWriter::Cells;

// Moving the cursor over fewer unchanged cells than this costs more than writing them again.
constexpr size_t ShortestSkip = 11;

size_t CellsOf(const TextCell& cell) { return IsWideChar(cell.Character) ? 2 : 1; }

// The length of the run of one attribute that the cells begin with. No run ends inside a wide character.
size_t RunLength(Cells cells) {
  size_t length = 0;
  while (length < cells.size() && cells[length].Attribute == cells.front().Attribute) length += CellsOf(cells[length]);
  return std::min(length, cells.size());
}

// At worst a wide character and its two markers stand for two cells.
using RunText = std::array<char16_t, FullTextGrid.Columns * 3 / 2 + 1>;

RunText TextOf(Cells run) {
  RunText text{};
  auto out = text.begin();
  for (size_t i = 0; i < run.size(); i += CellsOf(run[i])) {
    const char16_t character = run[i].Character;
    if (!IsWideChar(character)) {
      *out++ = character;
    } else if (i + 1 < run.size()) {
      // Only between these markers does a console move on by two cells.
      out = std::ranges::copy(std::array{uefi::WideChar, character, uefi::NarrowChar}, out).out;
    } else {
      *out++ = u' ';  // Its other half would spill into the next row.
    }
  }
  return text;
}

struct Stretch {
  size_t Length;
  bool MustWrite;
};

// What to do with the start of a run: skip what is unchanged, or write up to where the rest can be skipped.
Stretch NextStretch(Cells run, Cells shown) {
  const bool recolored = !std::ranges::equal(run, shown, {}, &TextCell::Attribute, &TextCell::Attribute);
  if (run.size() < ShortestSkip || recolored) return {run.size(), true};

  size_t changeStart = run.size();
  size_t changeEnd = 0;
  for (size_t i = 0; i < run.size(); i += CellsOf(run[i])) {
    if (run[i] == shown[i] && i >= changeEnd) continue;
    changeStart = std::min(changeStart, i);
    // Writing over the left half of a wide character leaves its right half to be written too.
    const size_t lastCell = std::min(i + CellsOf(run[i]), run.size()) - 1;
    changeEnd = lastCell + CellsOf(shown[lastCell]);
  }
  if (changeStart >= ShortestSkip) return {changeStart, false};
  return {changeEnd + ShortestSkip <= run.size() ? changeEnd : run.size(), true};
}

}  // namespace

void RowWriter::Update(size_t row, Cells wanted, Cells shown) {
  console_.EnableCursor(&console_, false);
  cursorColumn_.reset();
  for (size_t column = 0; column < wanted.size();) {
    const size_t length = RunLength(wanted.subspan(column));
    const Stretch stretch = NextStretch(wanted.subspan(column, length), shown.subspan(column, length));
    if (stretch.MustWrite) Write(column, row, wanted.subspan(column, stretch.Length));
    column += stretch.Length;
  }
}

void RowWriter::Write(size_t column, size_t row, Cells run) {
  const RunText text = TextOf(run);
  if (attribute_ != run.front().Attribute) console_.SetAttribute(&console_, attribute_.emplace(run.front().Attribute));
  if (cursorColumn_ != column) console_.SetCursorPosition(&console_, column, row);
  console_.OutputString(&console_, text.data());
  cursorColumn_ = column + run.size();
}

}  // namespace tavrel
