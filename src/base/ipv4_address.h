#pragma once

#include "base/string.h"
#include "uefi/tcp4.h"

namespace tavrel {

// As in "192.0.2.80".
constexpr std::optional<Ipv4Address> ParseIpv4Address(AsciiView text) {
  Ipv4Address address;
  for (uint8_t& part : address) {
    const AsciiView digits = TakeUntil(text, '.');
    unsigned number = 0;
    for (const char digit : digits) number = number * 10 + (digit - '0');
    if (digits.empty() || digits.size() > 3 || !std::ranges::all_of(digits, IsDigit) || number > UINT8_MAX) {
      return std::nullopt;
    }
    part = number;
  }
  return text.empty() ? std::optional{address} : std::nullopt;
}

}  // namespace tavrel
