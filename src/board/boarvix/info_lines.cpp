#include "board/boarvix/info_lines.h"

namespace tavrel {

void InfoLines::AddLine(bool labelled, StringView format, FormatArguments arguments) {
  if (count_ == MostLines) return;
  Line& line = lines_[count_];
  const size_t start = labelled ? UnicodeSPrint(line.Text, u"%s ", Label()) : 0;
  if (labelled && count_ > 0) {
    line.Indent = std::min(start, label_.size());
    std::fill_n(line.Text.begin(), line.Indent, u' ');
  }
  UnicodeVSPrint(std::span{line.Text}.subspan(start), format, arguments);
  ++count_;
}

}  // namespace tavrel
