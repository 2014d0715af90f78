#include "base/string.h"

namespace tavrel {
namespace {

template <typename To, typename From>
Result<BasicString<To>> Convert(std::basic_string_view<From> text, To (*convert)(From)) {
  auto characters = TRY(List<To>::WithSize(text.size() + 1));
  std::ranges::transform(text, characters.begin(), convert);
  return BasicString<To>::Adopt(std::move(characters));
}

}  // namespace

Result<String> Widen(AsciiView text) { return Convert<char16_t>(text, Widen); }

Result<AsciiString> Narrow(StringView text) {
  return Convert<char, char16_t>(text, [](char16_t character) { return static_cast<char>(character); });
}

Result<String> JoinAtCut(StringView head, StringView dots, StringView tail) {
  while (!head.empty() && (head.back() == u' ' || head.back() == u'\t' || head.back() == u'\u3000'))
    head.remove_suffix(1);
  String joined = TRY(String::From(head));
  TRY(joined.Append(dots));
  TRY(joined.Append(tail));
  return joined;
}

Result<String> AdoptPoolString(char16_t* text) {
  if (text == nullptr) return Status::OutOfResources;
  return String::Adopt(List<char16_t>::Adopt(text, StringView{text}.size() + 1));
}

Result<String> StringFromBytes(ByteSpan bytes) {
  const size_t length = bytes.size() / sizeof(char16_t);
  auto characters = TRY(List<char16_t>::WithSize(length + 1));
  CopyBytes({reinterpret_cast<uint8_t*>(characters.data()), length * sizeof(char16_t)}, bytes);
  return String::Adopt(std::move(characters));
}

AsciiView AsciiFromBytes(ByteSpan bytes) {
  const AsciiView text{reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  return text.substr(0, text.find('\0'));
}

uint64_t WStrToNumber(StringView text, unsigned base) {
  uint64_t value = 0;
  for (const char16_t character : text) {
    const auto digit = HexDigitValue(character);
    if (!digit || *digit >= base) break;
    if (__builtin_mul_overflow(value, base, &value) || __builtin_add_overflow(value, *digit, &value)) return UINT64_MAX;
  }
  return value;
}

}  // namespace tavrel
