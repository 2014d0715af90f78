#pragma once

#include "display/text_screen/text_screen.h"
#include "uefi/simple_text_output.h"

namespace tavrel {

// A row as the console shows it: whatever a wide character covers has given way to that character's second half.
using ShownRow = std::array<TextCell, FullTextGrid.Columns>;

ShownRow LayOutRow(std::span<const TextCell> cells);

// Brings rows of the console up to date with little output: the console may be a slow serial line.
class RowWriter {
 public:
  explicit RowWriter(uefi::SimpleTextOutput& console) : console_{console} {}

  // Both are laid out, and of the same length.
  void Update(size_t row, std::span<const TextCell> wanted, std::span<const TextCell> shown);

 private:
  void Write(size_t column, size_t row, std::span<const TextCell> run);

  uefi::SimpleTextOutput& console_;
  // What we last told the console, and where that left its cursor in the row at hand.
  std::optional<TextAttribute> attribute_;
  std::optional<size_t> cursorColumn_;
};

}  // namespace tavrel
