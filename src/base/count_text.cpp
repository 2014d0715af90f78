#include "base/count_text.h"

#include "base/format.h"

namespace tavrel {
namespace {

// Which of a group's forms a count takes; see FormatCount.
size_t CountForm(uint64_t count, size_t forms) {
  if (forms == 2) return count == 1 ? 0 : 1;
  if (forms != 3) return 0;
  const uint64_t last = count % 10;
  const uint64_t lastTwo = count % 100;
  if (last == 1 && lastTwo != 11) return 0;
  return last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? 1 : 2;
}

Status AppendForm(String& text, StringView group, uint64_t count) {
  const size_t forms = std::ranges::count(group, u'|') + 1;
  for (size_t form = CountForm(count, forms); form > 0; --form) TakeUntil(group, u'|');
  return text.Append(TakeUntil(group, u'|'));
}

}  // namespace

Result<String> FormatCount(StringView format, int64_t count) {
  const uint64_t size = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
  String chosen;
  for (StringView rest = format;;) {
    const size_t open = rest.find(u'{');
    const size_t close = open == StringView::npos ? open : rest.find(u'}', open);
    if (close == StringView::npos) {
      TRY(chosen.Append(rest));
      break;
    }
    TRY(chosen.Append(rest.substr(0, open)));
    TRY(AppendForm(chosen, rest.substr(open + 1, close - open - 1), size));
    rest.remove_prefix(close + 1);
  }
  return Format(chosen.View(), count);
}

}  // namespace tavrel
