#include "display/text_screen/text_screen.h"

#include "base/escapes.h"
#include "core/hii/text_width.h"
#include "display/pointer.h"
#include "display/text_screen/row_writer.h"
#include "uefi/hii_package.h"

namespace tavrel {
namespace {

// Rows keep their full length whatever the grid, so that a change of grid moves nothing.
using TextScreenBuffer = std::array<std::array<TextCell, FullTextGrid.Columns>, FullTextGrid.Rows>;

// No text is ever equal to this.
constexpr TextCell UnknownCell{};

struct RowRange {
  size_t First;
  size_t Last;
};

TextScreenBuffer gTextBuffer;
TextScreenBuffer gShownTextBuffer;
TextGrid gTextGrid = FullTextGrid;
std::optional<RowRange> gDirtyRows;

void Fill(TextScreenBuffer& buffer, TextCell cell) {
  for (auto& row : buffer) row.fill(cell);
}

TextAttribute ApplyEscape(TextAttribute attribute, const ColorEscape& escape) {
  constexpr TextAttribute ForegroundBits = 0x0F;
  constexpr TextAttribute IntenseBit = 0x08;
  const auto foreground = escape.Foreground.value_or(uefi::TextColor(attribute & ForegroundBits));
  const auto background = escape.Background.value_or(uefi::TextColor(attribute >> 4));
  attribute = uefi::TextAttribute(foreground, background);
  if (!escape.Intense) return attribute;
  return *escape.Intense ? attribute | IntenseBit : attribute & ~IntenseBit;
}

// Cells are counted through the grid, row after row. Null beyond its end.
TextCell* CellAt(size_t index) {
  const auto row = TextRow(index / gTextGrid.Columns);
  return row.empty() ? nullptr : &row[index % gTextGrid.Columns];
}

void SetAttribute(TextCell* cell, TextAttribute attribute) {
  if (cell != nullptr && attribute != KeepAttributes) cell->Attribute = attribute;
}

// The pointer driver keeps what lies under the pointer, and would later put the old text back.
void HidePointerNear(size_t row) {
  const auto position = PointerPosition();
  if (!position) return;
  const int rowsAway = position->Y / static_cast<int>(uefi::GlyphHeight) - static_cast<int>(row);
  if (row == 0 || (rowsAway >= -1 && rowsAway <= 1)) PointerHide();
}

}  // namespace

size_t TextColumns() { return gTextGrid.Columns; }

size_t TextRows() { return gTextGrid.Rows; }

void SetTextGrid(TextGrid grid) {
  gTextGrid = {std::clamp<size_t>(grid.Columns, 1, FullTextGrid.Columns),
               std::clamp<size_t>(grid.Rows, 1, FullTextGrid.Rows)};
}

std::span<TextCell> TextRow(size_t row) {
  if (row >= gTextGrid.Rows) return {};
  return std::span{gTextBuffer[row]}.first(gTextGrid.Columns);
}

void InitTextScreenBuffers() {
  ClearTextBuffer(LightGrayOnBlack);
  ForgetShownText();
}

void ForgetShownText() { Fill(gShownTextBuffer, UnknownCell); }

void ClearTextBuffer(TextAttribute attribute) { Fill(gTextBuffer, {u' ', attribute}); }

void ClearTextConsole(TextAttribute attribute) {
  auto* console = gST->ConOut;
  if (console == nullptr) return;
  console->EnableCursor(console, false);
  console->SetAttribute(console, attribute);
  Fill(gShownTextBuffer, IsError(console->ClearScreen(console)) ? UnknownCell : TextCell{u' ', attribute});
}

void ClearTextScreen(TextAttribute attribute) {
  ClearTextBuffer(attribute);
  ClearTextConsole(attribute);
  MarkAllTextRowsDirty();
}

void WriteTextAt(size_t column, size_t row, StringView text, TextAttribute attribute) {
  if (row >= gTextGrid.Rows || column >= gTextGrid.Rows * gTextGrid.Columns || GetStringCells(text) == 0) return;
  size_t index = row * gTextGrid.Columns + column;
  TextAttribute current = attribute;
  while (!text.empty()) {
    const StringView unit = TakeTextUnit(text);
    if (const auto escape = ParseColorEscape(unit)) current = ApplyEscape(attribute, *escape);
    if (!IsDrawnUnit(unit)) continue;

    TextCell* cell = CellAt(index++);
    if (cell == nullptr) return;
    cell->Character = unit.front();
    SetAttribute(cell, current != KeepAttributes ? current : attribute);
    if (IsWideChar(unit.front())) SetAttribute(CellAt(index++), attribute);
  }
}

void MarkTextRowsDirty(size_t first, size_t last) {
  if (first > last) std::swap(first, last);
  const RowRange before = gDirtyRows.value_or(RowRange{first, last});
  gDirtyRows = {std::min(before.First, first), std::max(before.Last, last)};
}

void MarkAllTextRowsDirty() { MarkTextRowsDirty(0, gTextGrid.Rows - 1); }

void FlushTextScreen() {
  if (!gDirtyRows || gST->ConOut == nullptr) return;
  const RowRange dirty = *std::exchange(gDirtyRows, std::nullopt);
  RowWriter writer{*gST->ConOut};
  for (size_t row = dirty.First; row <= std::min(dirty.Last, gTextGrid.Rows - 1); ++row) {
    // Writing the very last cell would make the console scroll.
    const size_t length = gTextGrid.Columns - (row == gTextGrid.Rows - 1 ? 1 : 0);
    const ShownRow laidOut = LayOutRow(TextRow(row).first(length));
    const auto wanted = std::span{laidOut}.first(length);
    const auto shown = std::span{gShownTextBuffer[row]}.first(length);
    if (std::ranges::equal(wanted, shown)) continue;
    HidePointerNear(row);
    writer.Update(row, wanted, shown);
    std::ranges::copy(wanted, shown.begin());
  }
}

}  // namespace tavrel
