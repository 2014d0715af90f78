#include "refboard/network/response_header.h"

using namespace tavrel;

// Whatever the header holds, a length that is taken is one that its field spells in digits, and no larger than allowed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr uint32_t Longest = 1 << 20;
  const AsciiView header{reinterpret_cast<const char*>(data), size};
  const auto framing = refboard::ReadBodyFraming(header, Longest);
  if (!framing || !framing->Length) return 0;
  if (framing->Chunked || *framing->Length > Longest) __builtin_trap();
  const auto field = refboard::FieldValue(header, "Content-Length");
  if (!field || field->empty()) __builtin_trap();
  uint64_t spelled = 0;
  for (const char digit : *field) {
    if (digit < '0' || digit > '9') __builtin_trap();
    spelled = spelled * 10 + static_cast<uint64_t>(digit - '0');
  }
  if (spelled != *framing->Length) __builtin_trap();
  return 0;
}
