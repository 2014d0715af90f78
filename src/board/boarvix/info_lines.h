#pragma once

#include "base/format.h"
#include "core/hii/strings.h"

namespace tavrel {

// What a component says about itself: up to three lines. What does not fit is cut off.
class InfoLines {
 public:
  static constexpr size_t MostLines = 3;
  static constexpr size_t LineSize = 96;

  explicit InfoLines(StringId label) : label_{label != NoString ? ProgramString(label) : String{}} {}

  StringView Label() const { return label_; }

  void Add(StringView format, const auto&... arguments) { AddLine(false, format, PackArguments(arguments...)); }
  // Begins with the label and a space. In all lines but the first, spaces stand in for the label.
  void AddLabelled(StringView format, const auto&... arguments) { AddLine(true, format, PackArguments(arguments...)); }
  // The label and one word, such as "Empty".
  void AddState(StringId word) { AddLabelled(u"%s", ProgramString(word).View()); }

  size_t Count() const { return count_; }
  StringView Text(size_t line) const { return FieldText(lines_[line].Text); }
  // How many spaces at its start stand in for the label.
  size_t Indent(size_t line) const { return lines_[line].Indent; }

 private:
  struct Line {
    std::array<char16_t, LineSize> Text;
    size_t Indent;
  };

  void AddLine(bool labelled, StringView format, FormatArguments arguments);

  String label_;
  std::array<Line, MostLines> lines_{};
  size_t count_ = 0;
};

}  // namespace tavrel
