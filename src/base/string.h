// Text: UCS-2 for whatever the user sees and for variable names, ASCII for language codes and debug messages.
#pragma once

#include <string_view>

#include "base/list.h"

namespace tavrel {

using StringView = std::u16string_view;
using AsciiView = std::string_view;

// Owned text that is always terminated, so that it can be handed to the firmware.
template <typename Char>
class BasicString {
 public:
  using ViewType = std::basic_string_view<Char>;

  static Result<BasicString> From(ViewType text) {
    BasicString string;
    TRY(string.Append(text));
    return string;
  }
  // Takes over characters that a service filled in; the text ends at their first terminator.
  static Result<BasicString> Adopt(List<Char> characters) {
    BasicString string;
    characters.Truncate(std::ranges::find(characters, Char{}) - characters.begin());
    TRY(characters.Append(Char{}));
    string.characters_ = std::move(characters);
    return string;
  }
  // Hands the pool block to somebody who will free it; null when nothing was ever appended.
  [[nodiscard]] Char* Release() { return characters_.Release(); }

  // The text must not be a view of this string.
  [[nodiscard]] Status Append(ViewType text) {
    const size_t length = size();
    TRY(characters_.Resize(length + text.size() + 1));
    std::ranges::copy(text, characters_.begin() + length);
    return Status::Success;
  }
  [[nodiscard]] Status Append(Char character) { return Append(ViewType{&character, 1}); }
  void Truncate(size_t length) {
    if (length >= size()) return;
    characters_.Truncate(length + 1);
    characters_.back() = 0;
  }

  // Zeroes the text, for one that may be a password.
  void Wipe() {
    tavrel::Wipe({reinterpret_cast<uint8_t*>(characters_.data()), characters_.size() * sizeof(Char)});
    characters_.Clear();
  }

  const Char* CString() const { return characters_.empty() ? &Terminator : characters_.data(); }
  ViewType View() const { return {CString(), size()}; }
  operator ViewType() const { return View(); }
  ByteSpan BytesWithTerminator() const { return BytesOfAll(std::span{CString(), size() + 1}); }

  size_t size() const { return characters_.empty() ? 0 : characters_.size() - 1; }
  bool empty() const { return size() == 0; }
  friend bool operator==(const BasicString& a, ViewType b) { return a.View() == b; }

 private:
  static constexpr Char Terminator = 0;
  List<Char> characters_;
};

using String = BasicString<char16_t>;
using AsciiString = BasicString<char>;

// Bytes of 0x80 and above widen as signed values, to 0xFF80 and above.
constexpr char16_t Widen(char character) { return static_cast<char16_t>(static_cast<int8_t>(character)); }
Result<String> Widen(AsciiView text);
// Keeps the low byte of each character.
Result<AsciiString> Narrow(StringView text);

// A text cut to fit: what is kept of its head, the dots, and what stays after the cut (a path's last name, say).
// Blanks at the end of the head go, so that the dots never stand apart from the word they cut.
inline constexpr StringView EllipsisText = u"...";
Result<String> JoinAtCut(StringView head, StringView dots = EllipsisText, StringView tail = {});

// Takes over the terminated text that a firmware service allocated; null means that it could not.
Result<String> AdoptPoolString(char16_t* text);

// The text that stored bytes hold, up to a terminator or their end. They need not be aligned.
Result<String> StringFromBytes(ByteSpan bytes);
AsciiView AsciiFromBytes(ByteSpan bytes);

// The text of a fixed-size field, up to a terminator or the field's end.
template <typename Char, size_t Size>
constexpr std::basic_string_view<Char> FieldText(const std::array<Char, Size>& field) {
  return {field.begin(), std::ranges::find(field, Char{})};
}

// Fills a fixed-size field: the text is cut to leave room for a terminator, and the rest is zeroed.
template <typename Char, size_t Size>
constexpr void SetFieldText(std::array<Char, Size>& field, std::type_identity_t<std::basic_string_view<Char>> text) {
  std::fill(field.begin() + text.copy(field.data(), Size - 1), field.end(), Char{});
}

// Takes the text before the next separator off the front of `text`, and the separator with it.
template <typename Char>
constexpr std::basic_string_view<Char> TakeUntil(std::basic_string_view<Char>& text, Char separator) {
  const auto piece = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(piece.size() + 1, text.size()));
  return piece;
}

constexpr bool IsDigit(char16_t character) { return character >= u'0' && character <= u'9'; }

template <typename Char>
constexpr Char ToUpper(Char character) {
  return character >= 'a' && character <= 'z' ? static_cast<Char>(character - 'a' + 'A') : character;
}

constexpr bool IsLetter(char16_t character) { return ToUpper(character) >= u'A' && ToUpper(character) <= u'Z'; }

constexpr std::optional<uint8_t> HexDigitValue(char16_t character) {
  if (IsDigit(character)) return character - u'0';
  const char16_t upper = ToUpper(character);
  if (upper >= u'A' && upper <= u'F') return upper - u'A' + 10;
  return std::nullopt;
}

// The number that the text begins with, in base 10 or 16. No digits give 0, too many the largest value.
uint64_t WStrToNumber(StringView text, unsigned base);

}  // namespace tavrel
