#include "base/escapes.h"

namespace tavrel {
namespace {

struct Brackets {
  StringView Opening;
  char16_t Closing;
};

constexpr Brackets ColorBrackets{u"\x1B[", u'm'};
constexpr Brackets DirectiveBrackets{u"\x1B{", u'#'};

constexpr size_t LongestColorFields = StringView{u"1;37;47"}.size();
constexpr uint8_t FirstForegroundCode = 30;
constexpr uint8_t FirstBackgroundCode = 40;
constexpr uint8_t NoCode = 255;

std::optional<StringView> Enclosed(StringView text, const Brackets& brackets) {
  if (!text.starts_with(brackets.Opening)) return std::nullopt;
  text.remove_prefix(brackets.Opening.size());
  const size_t end = text.find(brackets.Closing);
  if (end == StringView::npos) return std::nullopt;
  return text.substr(0, end);
}

std::optional<uint8_t> TakeCode(StringView& fields) {
  const StringView field = TakeUntil(fields, u';');
  if (field.empty() || !IsDigit(field.front())) return std::nullopt;
  const auto code = static_cast<uint8_t>(WStrToNumber(field, 10));
  return code != NoCode ? std::optional{code} : std::nullopt;
}

uefi::TextColor ConsoleColor(uint8_t code, uint8_t firstCode) {
  using enum uefi::TextColor;
  static constexpr std::array Colors{Black, Red, Green, Brown, Blue, Magenta, Cyan, LightGray};
  const auto index = static_cast<uint8_t>(code - firstCode);
  return index < Colors.size() ? Colors[index] : Black;
}

}  // namespace

size_t EscapeLength(StringView text) {
  for (const Brackets& brackets : {ColorBrackets, DirectiveBrackets}) {
    if (!text.starts_with(brackets.Opening)) continue;
    const size_t end = text.find(brackets.Closing);
    return end == StringView::npos ? text.size() : end + 1;
  }
  return 0;
}

StringView TakeTextUnit(StringView& text) {
  const StringView unit = text.substr(0, std::max<size_t>(EscapeLength(text), 1));
  text.remove_prefix(unit.size());
  return unit;
}

std::optional<ColorEscape> ParseColorEscape(StringView text) {
  auto fields = Enclosed(text, ColorBrackets);
  if (!fields || fields->size() > LongestColorFields) return std::nullopt;
  ColorEscape escape;
  if (const auto code = TakeCode(*fields)) escape.Intense = *code != 0;
  if (const auto code = TakeCode(*fields)) escape.Foreground = ConsoleColor(*code, FirstForegroundCode);
  if (const auto code = TakeCode(*fields)) escape.Background = ConsoleColor(*code, FirstBackgroundCode);
  return escape;
}

std::optional<EscapeDirective> ParseEscapeDirective(StringView text) {
  auto fields = Enclosed(text, DirectiveBrackets);
  if (!fields || fields->empty()) return std::nullopt;
  EscapeDirective directive{.Letter = static_cast<char>(fields->front())};
  fields->remove_prefix(1);
  for (uint32_t& number : directive.Numbers) {
    number = static_cast<uint32_t>(std::min<uint64_t>(WStrToNumber(TakeUntil(*fields, u';'), 10), UINT32_MAX));
  }
  return directive;
}

}  // namespace tavrel
