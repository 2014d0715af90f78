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

Result<WrappedText> WrapTextToColumns(StringView text, size_t columns) {
  String withoutReturns;
  while (!text.empty()) TRY(withoutReturns.Append(TakeUntil(text, u'\r')));

  WrappedText wrapped;
  for (StringView rest = withoutReturns; !rest.empty();) {
    StringView paragraph = TakeUntil(rest, u'\n');
    do {
      TRY(wrapped.Text.Append(TakeLine(paragraph, columns)));
      TRY(wrapped.Text.Append(u'\n'));
      ++wrapped.LineCount;
    } while (!paragraph.empty());
  }
  return wrapped;
}

}  // namespace tavrel
