#include "display/text_screen/wrap.h"

#include "core/hii/text_width.h"

namespace tavrel {
namespace {

// Takes the first line of a paragraph, and the blank at which it was broken.
StringView TakeLine(StringView& paragraph, size_t columns) {
  const size_t fitting = std::max<size_t>(CountCharsInWidth(paragraph, columns), 1);
  if (fitting >= paragraph.size()) return std::exchange(paragraph, {});
  const size_t blank = paragraph.rfind(u' ', fitting - 1);
  const bool atBlank = blank != StringView::npos && blank != 0;
  const StringView line = paragraph.substr(0, atBlank ? blank : fitting);
  paragraph.remove_prefix(line.size() + (atBlank ? 1 : 0));
  return line;
}

}  // namespace

Result<WrappedText> WrapTextToColumns(StringView text, size_t columns, size_t indent) {
  String withoutReturns;
  while (!text.empty()) TRY(withoutReturns.Append(TakeUntil(text, u'\r')));

  WrappedText wrapped;
  for (StringView rest = withoutReturns; !rest.empty();) {
    StringView paragraph = TakeUntil(rest, u'\n');
    size_t blanks = 0;
    do {
      for (size_t count = 0; count < blanks; ++count) TRY(wrapped.Text.Append(u' '));
      const StringView line = TakeLine(paragraph, columns - blanks);
      const bool brokenAtBlank = line.data() + line.size() != paragraph.data();
      blanks = brokenAtBlank && indent < columns ? indent : 0;
      TRY(wrapped.Text.Append(line));
      TRY(wrapped.Text.Append(u'\n'));
      ++wrapped.LineCount;
    } while (!paragraph.empty());
  }
  return wrapped;
}

}  // namespace tavrel
