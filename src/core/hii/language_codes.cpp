#include "core/hii/language_codes.h"

namespace tavrel {

AsciiView HiiGetBestLanguage(AsciiView supported, AsciiView wanted) {
  const AsciiView firstSubtag = wanted.substr(0, wanted.find('-'));
  AsciiView best;
  while (!supported.empty() && !firstSubtag.empty()) {
    const AsciiView entry = TakeUntil(supported, ';');
    if (entry.starts_with(wanted)) return entry;
    if (entry.starts_with(firstSubtag)) best = entry;
  }
  return best;
}

AsciiView FindBestLanguage(AsciiView supported, AsciiView wanted) {
  for (wanted = wanted.substr(0, wanted.find(';')); !wanted.empty();) {
    for (AsciiView rest = supported; !rest.empty();) {
      if (const AsciiView entry = TakeUntil(rest, ';'); entry.starts_with(wanted)) return entry;
    }
    const size_t lastDash = wanted.rfind('-');
    wanted = wanted.substr(0, lastDash == AsciiView::npos ? 0 : lastDash);
  }
  return {};
}

}  // namespace tavrel
