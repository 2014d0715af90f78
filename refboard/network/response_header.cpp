#include "refboard/network/response_header.h"

#include "base/ascii_case.h"

namespace tavrel::refboard {
namespace {

AsciiView WithoutBlanks(AsciiView text) {
  constexpr AsciiView Blanks = " \t";
  text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
  return text.substr(0, text.find_last_not_of(Blanks) + 1);
}

bool HasToken(AsciiView list, AsciiView token) {
  while (!list.empty()) {
    if (EqualsAnyCase(WithoutBlanks(TakeUntil(list, ',')), token)) return true;
  }
  return false;
}

// Only digits: a sign, a blank inside or a radix prefix makes it some other number than the server meant.
std::optional<uint32_t> DecimalLength(AsciiView text, uint32_t longest) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(digit - '0');
    if (value > longest) return std::nullopt;
  }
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
  BodyFraming framing{.KeepsOpen = !statusLine.starts_with("HTTP/1.0") &&
                                   !HasToken(FieldValue(header, "Connection").value_or(""), "close")};
  const auto length = FieldValue(header, "Content-Length");
  if (const auto coding = FieldValue(header, "Transfer-Encoding")) {
    if (!EqualsAnyCase(*coding, "chunked")) return Status::Unsupported;
    // With a length as well, something between us and the server may have read the answer by the other: it is not
    // to be trusted where the next one begins.
    if (length) framing.KeepsOpen = false;
    framing.Chunked = true;
    return framing;
  }
  if (!length) return framing;
  framing.Length = DecimalLength(*length, longestBody);
  if (!framing.Length) return Status::ProtocolError;
  return framing;
}

}  // namespace tavrel::refboard
