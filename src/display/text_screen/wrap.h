#pragma once

#include "base/string.h"

namespace tavrel {

// Every line, the last one too, ends in a line feed.
struct WrappedText {
  String Text;
  size_t LineCount = 0;
};

// Breaks lines at blanks, and inside a word only when it is wider than a line. After a break at a blank, the
// next line begins with `indent` blanks.
Result<WrappedText> WrapTextToColumns(StringView text, size_t columns, size_t indent = 0);

}  // namespace tavrel
