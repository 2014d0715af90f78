#include "refboard/network/response_header.h"

#include "base/ascii_case.h"

namespace tavrel::refboard {
namespace {

AsciiView WithoutBlanks(AsciiView text) {
  constexpr AsciiView Blanks = " \t";
  text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
  return text.substr(0, text.find_last_not_of(Blanks) + 1);
}

// Calls `visit` with each member of the comma lists of every field of that name, in order, without the blanks around
// it: a field that comes twice means what one field with both lists would.
void ForEachMember(AsciiView header, AsciiView name, auto visit) {
  while (!header.empty()) {
    AsciiView line = TakeUntil(header, '\n');
    if (line.ends_with('\r')) line.remove_suffix(1);
    const size_t colon = line.find(':');
    if (colon == AsciiView::npos || !EqualsAnyCase(line.substr(0, colon), name)) continue;
    // Empty members count, as does a field told as nothing, which is not the same as one untold.
    for (AsciiView list = line.substr(colon + 1);;) {
      const size_t comma = list.find(',');
      visit(WithoutBlanks(list.substr(0, comma)));
      if (comma == AsciiView::npos) break;
      list.remove_prefix(comma + 1);
    }
  }
}

bool HasToken(AsciiView header, AsciiView name, AsciiView token) {
  bool found = false;
  ForEachMember(header, name, [&](AsciiView member) { found = found || EqualsAnyCase(member, token); });
  return found;
}

// The number that a length spells, as its digits without the zeros before them: only digits, since a sign, a blank
// inside or a radix prefix makes it some other number than the server meant. Nothing for any other text.
std::optional<AsciiView> DecimalDigits(AsciiView text) {
  if (text.empty() || !std::ranges::all_of(text, IsDigit)) return std::nullopt;
  return text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
}

struct Lengths {
  bool Told = false;
  std::optional<AsciiView> Agreed;  // Empty when one is no length, or two differ.
};

// A server may repeat its length, but two that differ leave no telling which body is meant.
Lengths ContentLengths(AsciiView header) {
  Lengths lengths;
  bool agree = true;
  ForEachMember(header, "Content-Length", [&](AsciiView member) {
    const auto digits = DecimalDigits(member);
    agree = agree && digits && (!lengths.Told || lengths.Agreed == digits);
    lengths.Told = true;
    lengths.Agreed = agree ? digits : std::nullopt;
  });
  return lengths;
}

// A length of more digits than that is larger than any that we take, however many they are.
constexpr size_t MostLengthDigits = 10;
static_assert(UINT32_MAX < 10'000'000'000);

Result<uint32_t> LengthOf(AsciiView digits, uint32_t longest) {
  if (digits.size() > MostLengthDigits) return Status::BufferTooSmall;
  uint64_t value = 0;
  for (const char digit : digits) value = value * 10 + static_cast<uint64_t>(digit - '0');
  if (value > longest) return Status::BufferTooSmall;
  return static_cast<uint32_t>(value);
}

}  // namespace

std::optional<AsciiView> FieldValue(AsciiView header, AsciiView name) {
  while (!header.empty()) {
    AsciiView line = TakeUntil(header, '\n');
    if (line.ends_with('\r')) line.remove_suffix(1);
    const size_t colon = line.find(':');
    if (colon != AsciiView::npos && EqualsAnyCase(line.substr(0, colon), name)) {
      return WithoutBlanks(line.substr(colon + 1));
    }
  }
  return std::nullopt;
}

Result<BodyFraming> ReadBodyFraming(AsciiView header, uint32_t longestBody) {
  const AsciiView statusLine = header.substr(0, header.find('\r'));
  BodyFraming framing{.KeepsOpen = !statusLine.starts_with("HTTP/1.0") && !HasToken(header, "Connection", "close")};
  size_t codings = 0;
  bool chunked = true;
  ForEachMember(header, "Transfer-Encoding", [&](AsciiView coding) {
    if (coding.empty()) return;  // A list may have empty members.
    ++codings;
    chunked = chunked && EqualsAnyCase(coding, "chunked");
  });
  const Lengths lengths = ContentLengths(header);
  if (FieldValue(header, "Transfer-Encoding")) {
    // Chunks twice over, or another coding in a second field, is not what the body is.
    if (codings != 1 || !chunked) return Status::Unsupported;
    // With a length as well, something between us and the server may have read the answer by the other: it is not
    // to be trusted where the next one begins.
    if (lengths.Told) framing.KeepsOpen = false;
    framing.Chunked = true;
    return framing;
  }
  if (!lengths.Told) return framing;
  if (!lengths.Agreed) return Status::ProtocolError;
  framing.Length = TRY(LengthOf(*lengths.Agreed, longestBody));
  return framing;
}

}  // namespace tavrel::refboard
