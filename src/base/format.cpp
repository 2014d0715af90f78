#include "base/format.h"

namespace tavrel {
namespace {

// No format of ours pads further, and a foreign one must not keep us busy.
constexpr size_t LargestWidth = 255;

struct Conversion {
  char Pad = ' ';
  size_t Width = 0;
  bool Long = false;
};

// Writes what fits into a buffer, and counts everything.
template <typename Char>
class Formatter {
 public:
  explicit Formatter(std::span<Char> buffer) : buffer_{buffer} {}

  template <typename FormatChar>
  void Write(std::basic_string_view<FormatChar> format, FormatArguments arguments) {
    while (!format.empty()) {
      const FormatChar character = TakeFirst(format);
      if (character != '%') {
        Put(character);
        continue;
      }
      const Conversion conversion = TakeConversion(format, arguments);
      if (!format.empty()) Convert(TakeFirst(format), conversion, arguments);
    }
  }

  size_t Needed() const { return length_; }

  size_t Terminate() {
    if (buffer_.empty()) return 0;
    const size_t written = std::min(length_, buffer_.size() - 1);
    buffer_[written] = 0;
    return written;
  }

 private:
  static auto TakeFirst(auto& text) {
    const auto first = text.front();
    text.remove_prefix(1);
    return first;
  }

  static bool TakeIf(auto& text, char wanted) {
    if (!text.starts_with(wanted)) return false;
    text.remove_prefix(1);
    return true;
  }

  static FormatArgument TakeArgument(FormatArguments& arguments) {
    if (arguments.empty()) return AsciiView{};
    return std::exchange(arguments, arguments.subspan(1)).front();
  }

  static Conversion TakeConversion(auto& format, FormatArguments& arguments) {
    Conversion conversion;
    if (TakeIf(format, '0')) conversion.Pad = '0';
    if (TakeIf(format, '*')) {
      const FormatArgument width = TakeArgument(arguments);
      if (const auto* number = std::get_if<uint64_t>(&width)) conversion.Width = std::min(*number, LargestWidth);
    }
    while (!format.empty() && IsDigit(format.front())) {
      conversion.Width = std::min(conversion.Width * 10 + (TakeFirst(format) - '0'), LargestWidth);
    }
    conversion.Long = TakeIf(format, 'l');
    return conversion;
  }

  void Convert(char16_t letter, const Conversion& conversion, FormatArguments& arguments) {
    constexpr StringView Letters = std::is_same_v<Char, char> ? u"sSagGcrdixXp" : u"sSagGcrdixX";
    if (!Letters.contains(letter)) return Put(letter);

    const FormatArgument argument = TakeArgument(arguments);
    if (letter == 's' || letter == 'S' || letter == 'a') {
      if (const auto* wide = std::get_if<StringView>(&argument)) PutText(*wide);
      if (const auto* ascii = std::get_if<AsciiView>(&argument)) PutText(*ascii);
    } else if (letter == 'g' || letter == 'G') {
      if (const auto* guid = std::get_if<Guid>(&argument)) PutGuid(*guid, letter == 'G');
    } else if (const auto* number = std::get_if<uint64_t>(&argument)) {
      PutNumeric(letter, *number, conversion);
    }
  }

  void PutNumeric(char16_t letter, uint64_t value, const Conversion& conversion) {
    if (letter == 'c') return Put(static_cast<char16_t>(value));
    if (letter == 'r') return PutStatus(Status{value});
    if (letter == 'd' || letter == 'i') {
      const int64_t number = conversion.Long ? static_cast<int64_t>(value) : static_cast<int32_t>(value);
      const auto pattern = static_cast<uint64_t>(number);
      return PutNumber(number < 0 ? -pattern : pattern, "0123456789", conversion, number < 0);
    }
    PutHex(conversion.Long ? value : static_cast<uint32_t>(value), letter == 'X', conversion);
  }

  void PutHex(uint64_t value, bool capitals, const Conversion& conversion) {
    PutNumber(value, capitals ? "0123456789ABCDEF" : "0123456789abcdef", conversion, false);
  }

  // The sign counts as a digit, so padding goes before it.
  void PutNumber(uint64_t magnitude, AsciiView digits, const Conversion& conversion, bool negative) {
    std::array<char, 21> reversed;
    size_t count = 0;
    do {
      reversed[count++] = digits[magnitude % digits.size()];
      magnitude /= digits.size();
    } while (magnitude != 0);
    if (negative) reversed[count++] = '-';
    for (size_t width = count; width < conversion.Width; ++width) Put(conversion.Pad);
    while (count > 0) Put(reversed[--count]);
  }

  void PutGuid(const Guid& guid, bool capitals) {
    PutHex(guid.Data1, capitals, {'0', 8});
    for (const uint16_t field : {guid.Data2, guid.Data3}) {
      Put('-');
      PutHex(field, capitals, {'0', 4});
    }
    for (size_t i = 0; i < guid.Data4.size(); ++i) {
      if (i == 0 || i == 2) Put('-');
      PutHex(guid.Data4[i], capitals, {'0', 2});
    }
  }

  void PutStatus(Status status) {
    const AsciiView name = StatusToString(status);
    if (!name.empty()) return PutText(name);
    Write(AsciiView{"Status Code(%X)"}, PackArguments(status));
  }

  void PutText(auto text) {
    for (const auto character : text) Put(character);
  }
  void Put(char character) { Put(Widen(character)); }
  void Put(char16_t character) {
    if (length_ + 1 < buffer_.size()) buffer_[length_] = static_cast<Char>(character);
    ++length_;
  }

  std::span<Char> buffer_;
  size_t length_ = 0;
};

template <typename Char>
size_t PrintInto(std::span<Char> buffer, std::basic_string_view<Char> format, FormatArguments arguments) {
  Formatter<Char> formatter{buffer};
  formatter.Write(format, arguments);
  return formatter.Terminate();
}

template <typename Char>
Result<BasicString<Char>> PrintNew(std::basic_string_view<Char> format, FormatArguments arguments) {
  Formatter<Char> measure{{}};
  measure.Write(format, arguments);
  auto characters = TRY(List<Char>::WithSize(measure.Needed() + 1));
  PrintInto<Char>(characters, format, arguments);
  return BasicString<Char>::Adopt(std::move(characters));
}

}  // namespace

size_t UnicodeVSPrint(std::span<char16_t> buffer, StringView format, FormatArguments arguments) {
  return PrintInto(buffer, format, arguments);
}

size_t AsciiVSPrint(std::span<char> buffer, AsciiView format, FormatArguments arguments) {
  return PrintInto(buffer, format, arguments);
}

Result<String> VFormat(StringView format, FormatArguments arguments) { return PrintNew(format, arguments); }

Result<AsciiString> VFormat(AsciiView format, FormatArguments arguments) { return PrintNew(format, arguments); }

}  // namespace tavrel
