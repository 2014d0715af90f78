// The character-cell screen. Text is written into a working copy; whoever wrote it marks the rows dirty, and a flush
// sends the console the cells of those rows that it does not show yet.
#pragma once

#include "base/string.h"

namespace tavrel {

// Bits 0 to 2 are the foreground colour, bit 3 its intensity, bits 4 to 6 the background colour.
using TextAttribute = uint8_t;
inline constexpr TextAttribute KeepAttributes = 0x00;
inline constexpr TextAttribute LightGrayOnBlack = 0x07;
inline constexpr TextAttribute WhiteOnBlack = 0x0F;

struct TextGrid {
  size_t Columns;
  size_t Rows;

  bool operator==(const TextGrid&) const = default;
};

inline constexpr TextGrid FullTextGrid{128, 40};
// What every console can show.
inline constexpr TextGrid BasicTextGrid{80, 24};

// A wide character stands in the first of its two cells; the second is passed over.
struct TextCell {
  char16_t Character;
  TextAttribute Attribute;

  bool operator==(const TextCell&) const = default;
};

inline constexpr TextCell BlankCell{u' ', LightGrayOnBlack};

// The grid in use.
size_t TextColumns();
size_t TextRows();
// At most FullTextGrid is used. Every cell that is still inside keeps its place and its contents.
void SetTextGrid(TextGrid grid);

// A row of the working copy; empty outside the grid.
std::span<TextCell> TextRow(size_t row);

// Blanks the working copy, and assumes nothing about what the console shows.
void InitTextScreenBuffers();
// For when somebody else has drawn on the console: the next flush sends its rows whole.
void ForgetShownText();

// Blanks the working copy, the console, or both.
void ClearTextBuffer(TextAttribute attribute);
void ClearTextConsole(TextAttribute attribute);
void ClearTextScreen(TextAttribute attribute);

// Follows colour escapes. Text runs on into the next row, and ends with the grid.
void WriteTextAt(size_t column, size_t row, StringView text, TextAttribute attribute);

// Both rows are included.
void MarkTextRowsDirty(size_t first, size_t last);
void MarkAllTextRowsDirty();
void FlushTextScreen();

}  // namespace tavrel
