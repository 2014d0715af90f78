// Formatted text. A conversion is %[0][width|*][l]letter:
//   d i    signed decimal        x X  hexadecimal (p too, in ASCII formats)    c    one character
//   s S a  text, wide or ASCII   g G  a GUID                                   r    the name of a status
// Numbers are taken as 32 bits unless `l` is given. Arguments carry their type, so a format from a translation or a
// file cannot read what is not there: a conversion without a fitting argument writes nothing.
#pragma once

#include <variant>

#include "base/string.h"

namespace tavrel {

using FormatArgument = std::variant<uint64_t, StringView, AsciiView, Guid>;
using FormatArguments = std::span<const FormatArgument>;

// Writes as much as fits before a terminator, and returns the number of characters written.
size_t UnicodeVSPrint(std::span<char16_t> buffer, StringView format, FormatArguments arguments);
size_t AsciiVSPrint(std::span<char> buffer, AsciiView format, FormatArguments arguments);
Result<String> VFormat(StringView format, FormatArguments arguments);
Result<AsciiString> VFormat(AsciiView format, FormatArguments arguments);

template <typename... Arguments>
std::array<FormatArgument, sizeof...(Arguments)> PackArguments(const Arguments&... arguments) {
  [[maybe_unused]] const auto pack = []<typename T>(const T& argument) -> FormatArgument {
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      return static_cast<uint64_t>(argument);
    } else {
      return argument;
    }
  };
  return {pack(arguments)...};
}

size_t UnicodeSPrint(std::span<char16_t> buffer, StringView format, const auto&... arguments) {
  return UnicodeVSPrint(buffer, format, PackArguments(arguments...));
}

size_t AsciiSPrint(std::span<char> buffer, AsciiView format, const auto&... arguments) {
  return AsciiVSPrint(buffer, format, PackArguments(arguments...));
}

// The same into a new string of the size that it takes.
Result<String> Format(StringView format, const auto&... arguments) {
  return VFormat(format, PackArguments(arguments...));
}

Result<AsciiString> Format(AsciiView format, const auto&... arguments) {
  return VFormat(format, PackArguments(arguments...));
}

// "EFI_NOT_FOUND"; empty for a status without a name.
AsciiView StatusToString(Status status);

}  // namespace tavrel
