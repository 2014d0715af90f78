#include "base/hex_text.h"

#include <ranges>

namespace tavrel {
namespace {

constexpr StringView Capitals = u"0123456789ABCDEF";
constexpr StringView LowerCase = u"0123456789abcdef";
constexpr size_t DigitsPerCharacter = 4;

// Each unit with all its digits, the most significant first.
template <std::ranges::sized_range Units>
Result<String> Spell(const Units& units, StringView digits) {
  constexpr int UnitBits = 8 * sizeof(std::ranges::range_value_t<Units>);
  auto text = TRY(List<char16_t>::WithSize(std::ranges::size(units) * UnitBits / 4 + 1));
  size_t length = 0;
  for (const auto unit : units) {
    for (int shift = UnitBits - 4; shift >= 0; shift -= 4) text[length++] = digits[(unit >> shift) & 0xF];
  }
  return String::Adopt(std::move(text));
}

StringView LeadingDigits(StringView text) {
  return {text.begin(), std::ranges::find_if(text, [](char16_t character) { return !HexDigitValue(character); })};
}

}  // namespace

Result<String> BufferToHexString(ByteSpan bytes) { return Spell(std::views::reverse(bytes), Capitals); }

Result<Buffer> HexStringToBuffer(StringView text) {
  StringView digits = LeadingDigits(text);
  auto bytes = TRY(Buffer::WithSize((digits.size() + 1) / 2));
  for (uint8_t& byte : bytes) {
    const size_t taken = std::min<size_t>(2, digits.size());
    byte = static_cast<uint8_t>(WStrToNumber(digits.substr(digits.size() - taken), 16));
    digits.remove_suffix(taken);
  }
  return bytes;
}

Result<String> ValueToConfigHex(ByteSpan value) {
  if (value.size() <= WidestConfigNumber) return BufferToHexString(value);
  return Spell(TRY(StringFromBytes(value)).View(), Capitals);
}

Result<Buffer> HexStringToBytesSwapped(StringView text, size_t width) {
  const StringView digits = LeadingDigits(text);
  auto bytes = TRY(Buffer::WithSize(width));
  const size_t count = std::min(digits.size() / DigitsPerCharacter, width / sizeof(char16_t));
  for (size_t i = 0; i < count; ++i) {
    const StringView group = digits.substr(i * DigitsPerCharacter, DigitsPerCharacter);
    TRY(WriteAt(bytes, i * sizeof(char16_t), static_cast<char16_t>(WStrToNumber(group, 16))));
  }
  return bytes;
}

Result<String> UnicodeToConfigString(StringView text) { return Spell(text, LowerCase); }

Result<String> BufferToConfigHex(ByteSpan bytes) { return Spell(bytes, LowerCase); }

}  // namespace tavrel
