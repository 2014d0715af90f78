#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavrel {

struct Guid {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  std::array<uint8_t, 8> Data4;

  bool operator==(const Guid&) const = default;
};
static_assert(sizeof(Guid) == 16);

// Never defined: reaching it makes a mistyped literal a compile error.
void MalformedGuidLiteral();

// "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid
consteval Guid operator""_guid(const char* text, size_t length) {
  if (length != 36) MalformedGuidLiteral();
  const auto digits = [&text](int count) {
    if (*text == '-') ++text;
    uint32_t value = 0;
    for (; count > 0; --count, ++text) {
      const bool decimal = *text >= '0' && *text <= '9';
      if (!decimal && (*text < 'A' || *text > 'F')) MalformedGuidLiteral();
      value = value * 16 + (decimal ? *text - '0' : *text - 'A' + 10);
    }
    return value;
  };
  Guid guid{digits(8), static_cast<uint16_t>(digits(4)), static_cast<uint16_t>(digits(4)), {}};
  for (auto& byte : guid.Data4) byte = static_cast<uint8_t>(digits(2));
  return guid;
}

}  // namespace tavrel
