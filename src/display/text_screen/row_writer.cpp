#include "display/text_screen/row_writer.h"

#include "core/hii/text_width.h"
#include "uefi/hii_package.h"

namespace tavrel {
namespace {

using Cells = std::span<const TextCell>;

// Width markers never get into a cell, so one of them can stand for this.
constexpr char16_t SecondHalf = uefi::WideChar;

// Moving the cursor over fewer unchanged cells than this costs more than writing them again.
constexpr size_t ShortestSkip = 11;

bool IsSecondHalf(Cells cells, size_t index) { return index < cells.size() && cells[index].Character == SecondHalf; }

// The cells of one attribute that these begin with.
Cells FirstRun(Cells cells) {
  const auto differs = [&](const TextCell& cell) { return cell.Attribute != cells.front().Attribute; };
  return {cells.begin(), std::ranges::find_if(cells, differs)};
}

struct Stretch {
  size_t Length;
  bool MustWrite;
};

// What to do with the start of a run: skip what is unchanged, or write up to where the rest can be skipped.
Stretch NextStretch(Cells run, Cells shown) {
  const bool recolored = !std::ranges::equal(run, shown, {}, &TextCell::Attribute, &TextCell::Attribute);
  if (run.size() < ShortestSkip || recolored) return {run.size(), true};

  const size_t unchanged = std::ranges::mismatch(run, shown).in1 - run.begin();
  if (unchanged >= ShortestSkip) return {unchanged, false};

  size_t changeEnd = run.size();
  while (run[changeEnd - 1] == shown[changeEnd - 1]) --changeEnd;
  if (IsSecondHalf(run, changeEnd)) ++changeEnd;
  return {run.size() - changeEnd >= ShortestSkip ? changeEnd : run.size(), true};
}

// At worst a wide character and its two markers stand for two cells.
using RunText = std::array<char16_t, FullTextGrid.Columns * 3 / 2 + 1>;

// Only between the markers does a console move on by two cells.
RunText TextOf(Cells run) {
  RunText text{};
  size_t length = 0;
  for (size_t i = 0; i < run.size(); ++i) {
    if (IsSecondHalf(run, i + 1)) text[length++] = uefi::WideChar;
    text[length++] = IsSecondHalf(run, i) ? uefi::NarrowChar : run[i].Character;
  }
  return text;
}

}  // namespace

ShownRow LayOutRow(Cells cells) {
  ShownRow row{};
  for (size_t i = 0; i < cells.size(); ++i) {
    row[i] = cells[i];
    if (!IsWideChar(cells[i].Character)) continue;
    if (i + 1 == cells.size()) {
      row[i].Character = u' ';  // Its other half would spill into the next row.
    } else {
      const TextAttribute attribute = cells[i].Attribute;
      row[++i] = {SecondHalf, attribute};
    }
  }
  return row;
}

void RowWriter::Update(size_t row, Cells wanted, Cells shown) {
  console_.EnableCursor(&console_, false);
  cursorColumn_.reset();
  for (size_t column = 0; column < wanted.size();) {
    const Cells run = FirstRun(wanted.subspan(column));
    const Stretch stretch = NextStretch(run, shown.subspan(column, run.size()));
    if (stretch.MustWrite) Write(column, row, run.first(stretch.Length));
    column += stretch.Length;
  }
}

void RowWriter::Write(size_t column, size_t row, Cells run) {
  if (attribute_ != run.front().Attribute) console_.SetAttribute(&console_, attribute_.emplace(run.front().Attribute));
  if (cursorColumn_ != column) console_.SetCursorPosition(&console_, column, row);
  console_.OutputString(&console_, TextOf(run).data());
  cursorColumn_ = column + run.size();
}

}  // namespace tavrel
