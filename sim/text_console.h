// The console-out device: a grid of characters that a test can read. On the frame buffer only its clearing shows.
#pragma once

#include <string>
#include <vector>

#include "uefi/simple_text_output.h"
#include "uefi/system_table.h"

namespace tavrel::sim {

struct TextCell {
  char16_t Character = u' ';
  uint8_t Attribute = 0;

  bool operator==(const TextCell&) const = default;
};

// Beside 80x25 (mode 0) and 100x31 (mode 2). Returns its number.
size_t AddTextMode(size_t columns, size_t rows);

// A console without glyphs for these characters: TestString refuses text with any of them, and each is written as a
// blank.
void LeaveOutGlyphs(char16_t first, char16_t last);

TextCell ConsoleCell(size_t column, size_t row);
// Without the blanks at its end.
std::u16string ConsoleRow(size_t row);
// All rows, each ended by a line feed.
std::u16string ConsoleText();

// The calls of OutputString since power-on.
size_t ConsoleWriteCount();

void InstallTextConsole(uefi::SystemTable& table);

}  // namespace tavrel::sim
