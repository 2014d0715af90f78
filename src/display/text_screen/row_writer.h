#pragma once

#include "display/text_screen/text_screen.h"
#include "uefi/simple_text_output.h"

namespace tavrel {

// Brings rows of the console up to date with little output: the console may be a slow serial line.
class RowWriter {
 public:
  using Cells = std::span<const TextCell>;

  explicit RowWriter(uefi::SimpleTextOutput& console) : console_{console} {}

  // Both have the same length, at most that of a full row.
  void Update(size_t row, Cells wanted, Cells shown);

 private:
  void Write(size_t column, size_t row, Cells run);

  uefi::SimpleTextOutput& console_;
  // What we last told the console, and where that left its cursor in the row at hand.
  std::optional<TextAttribute> attribute_;
  std::optional<size_t> cursorColumn_;
};

}  // namespace tavrel
