#include "sim/collation.h"

#include "base/protocol.h"
#include "base/string.h"
#include "uefi/unicode_collation.h"

namespace tavrel::sim {
namespace {

using uefi::UnicodeCollation;

ptrdiff_t Compare(UnicodeCollation*, const char16_t* left, const char16_t* right) {
  for (; *left != 0 && ToUpper(*left) == ToUpper(*right); ++left) ++right;
  return ToUpper(*left) - ToUpper(*right);
}

// What stands between brackets: characters, and ranges as a-z.
bool IsInSet(char16_t character, StringView set) {
  while (!set.empty()) {
    const StringView item = set.substr(0, set.size() >= 3 && set[1] == u'-' ? 3 : 1);
    if (character >= ToUpper(item.front()) && character <= ToUpper(item.back())) return true;
    set.remove_prefix(item.size());
  }
  return false;
}

bool Matches(StringView text, StringView pattern) {
  if (pattern.starts_with(u'*'))
    return Matches(text, pattern.substr(1)) || (!text.empty() && Matches(text.substr(1), pattern));
  if (pattern.empty() || text.empty()) return pattern.empty() && text.empty();
  const char16_t wanted = ToUpper(pattern.front());
  const char16_t found = ToUpper(text.front());
  pattern.remove_prefix(1);
  const bool fits = wanted == u'[' ? IsInSet(found, TakeUntil(pattern, u']')) : wanted == u'?' || wanted == found;
  return fits && Matches(text.substr(1), pattern);
}

bool MatchPattern(UnicodeCollation*, const char16_t* text, const char16_t* pattern) { return Matches(text, pattern); }

void MakeLower(UnicodeCollation*, char16_t* text) {
  for (; *text != 0; ++text) {
    if (*text >= u'A' && *text <= u'Z') *text += u'a' - u'A';
  }
}

void MakeUpper(UnicodeCollation*, char16_t* text) {
  for (; *text != 0; ++text) *text = ToUpper(*text);
}

UnicodeCollation gCollation{Compare, MatchPattern, MakeLower, MakeUpper, nullptr, nullptr, "en"};

}  // namespace

void InstallCollation() { InstallOnNewHandle(gCollation); }

}  // namespace tavrel::sim
