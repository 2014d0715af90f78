#include "refboard/network/response_header.h"

#include <string_view>

#include "base/http_status.h"

using namespace tavrel;

namespace {

// Every member of every Content-Length field, read here line by line on its own.
template <typename Visit>
void ForEachLength(std::string_view header, Visit visit) {
  while (!header.empty()) {
    const size_t end = header.find('\n');
    std::string_view line = header.substr(0, end);
    header.remove_prefix(end == std::string_view::npos ? header.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    constexpr std::string_view Name = "content-length:";
    if (line.size() < Name.size()) continue;
    bool named = true;
    for (size_t at = 0; at < Name.size(); ++at) {
      const char letter = line[at] >= 'A' && line[at] <= 'Z' ? static_cast<char>(line[at] + 32) : line[at];
      named = named && letter == Name[at];
    }
    if (!named) continue;
    std::string_view list = line.substr(Name.size());
    do {
      const size_t comma = list.find(',');
      std::string_view member = list.substr(0, comma);
      list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
      while (!member.empty() && (member.front() == ' ' || member.front() == '\t')) member.remove_prefix(1);
      while (!member.empty() && (member.back() == ' ' || member.back() == '\t')) member.remove_suffix(1);
      visit(member);
    } while (!list.empty());
  }
}

// The number that a member spells, without the zeros before it: empty for anything but digits.
std::string_view Spelled(std::string_view member) {
  for (const char digit : member) {
    if (digit < '0' || digit > '9') return {};
  }
  while (member.size() > 1 && member.front() == '0') member.remove_prefix(1);
  return member;
}

// Refused as too large: every Content-Length field spells one number in digits, and it is larger than allowed.
void CheckTooLarge(std::string_view header, uint32_t longest) {
  std::string_view number;
  size_t fields = 0;
  ForEachLength(header, [&](std::string_view member) {
    const std::string_view spelled = Spelled(member);
    if (spelled.empty() || (fields++ != 0 && spelled != number)) __builtin_trap();
    number = spelled;
  });
  if (fields == 0) __builtin_trap();
  uint64_t value = 0;
  for (const char digit : number.substr(0, 12)) value = value * 10 + static_cast<uint64_t>(digit - '0');
  if (value <= longest) __builtin_trap();
}

}  // namespace

// Whatever the header holds, a length that is taken is the one that every Content-Length field spells in digits, and
// no larger than allowed; and the status line is read only as its own first bytes say.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr uint32_t Longest = 1 << 20;
  const AsciiView header{reinterpret_cast<const char*>(data), size};
  const Status answer = StatusOfResponse(header);
  if (answer == Status::Success && header.substr(0, 12) != "HTTP/1.1 200" && header.substr(0, 12) != "HTTP/1.0 200") {
    __builtin_trap();
  }
  const auto framing = refboard::ReadBodyFraming(header, Longest);
  if (framing.Error() == Status::BufferTooSmall) CheckTooLarge({header.data(), header.size()}, Longest);
  if (!framing || !framing->Length) return 0;
  if (framing->Chunked || *framing->Length > Longest) __builtin_trap();
  size_t fields = 0;
  ForEachLength(std::string_view{header.data(), header.size()}, [&](std::string_view member) {
    ++fields;
    if (member.empty()) __builtin_trap();
    uint64_t spelled = 0;
    for (const char digit : member) {
      if (digit < '0' || digit > '9') __builtin_trap();
      spelled = spelled * 10 + static_cast<uint64_t>(digit - '0');
      if (spelled > Longest) __builtin_trap();
    }
    if (spelled != *framing->Length) __builtin_trap();
  });
  if (fields == 0) __builtin_trap();
  return 0;
}
