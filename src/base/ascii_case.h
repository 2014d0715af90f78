// Comparing and searching ASCII text without regard to the case of its letters.
#pragma once

#include "base/string.h"

namespace tavrel {

constexpr bool EqualsAnyCase(AsciiView a, AsciiView b) {
  return std::ranges::equal(a, b, {}, ToUpper<char>, ToUpper<char>);
}

constexpr bool StartsWithAnyCase(AsciiView text, AsciiView start) {
  return EqualsAnyCase(text.substr(0, start.size()), start);
}

// What follows the first occurrence of `wanted`.
constexpr std::optional<AsciiView> TextAfter(AsciiView text, AsciiView wanted) {
  const auto found = std::ranges::search(text, wanted, {}, ToUpper<char>, ToUpper<char>);
  if (found.empty()) return std::nullopt;
  return AsciiView{found.end(), text.end()};
}

}  // namespace tavrel
