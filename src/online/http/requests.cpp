#include "online/http/requests.h"

#include "base/format.h"

namespace tavrel {
namespace {

// With the terminator. A transport may count on them.
constexpr size_t LongestModelRequest = 200;
constexpr size_t LongestDriverRequest = 400;
constexpr size_t LongestFirmwareRequest = 1200;

bool FitsInALine(AsciiView text) {
  constexpr uint8_t Delete = 0x7F;
  return std::ranges::none_of(text, [](uint8_t character) { return character < ' ' || character == Delete; });
}

Result<AsciiString> FormatRequest(size_t longest, AsciiView format, std::same_as<AsciiView> auto... fields) {
  if (!(FitsInALine(fields) && ...)) return Status::InvalidParameter;
  auto request = TRY(Format(format, fields...));
  if (request.size() >= longest) return Status::InvalidParameter;
  return request;
}

AsciiView Escaped(const char& character) {
  switch (character) {
    case ' ': return "%20";
    case '+': return "%2b";
    case '(': return "%28";
    case ')': return "%29";
    default: return {&character, 1};
  }
}

}  // namespace

Result<AsciiString> UrlEncodePath(AsciiView path) {
  AsciiString encoded;
  for (const char& character : path) TRY(encoded.Append(Escaped(character)));
  return encoded;
}

Result<AsciiString> ModelRequest(AsciiView model) {
  return FormatRequest(LongestModelRequest,
                       "GET /support/Fetchwell.asp?Model=%s HTTP/1.1\r\nHost:%s\r\nConnection:Keep-Alive\r\n\r\n",
                       TRY(UrlEncodePath(model)).View(), FieldText(WebServer.Host));
}

Result<AsciiString> FirmwareRequest(AsciiView method, const Server& server, AsciiView path) {
  const AsciiString prefix = TRY(UrlEncodePath(FieldText(server.Prefix)));
  return FormatRequest(LongestFirmwareRequest, "%s %s%s HTTP/1.1\r\nHost:%s\r\nConnection:Keep-Alive\r\n\r\n", method,
                       prefix.View(), TRY(UrlEncodePath(path)).View(), FieldText(server.Host));
}

// A path without a blank goes out as it is, with its plus signs and parentheses.
Result<AsciiString> DriverRequest(AsciiView method, const Server& server, AsciiView path) {
  const AsciiString sent = TRY(path.contains(' ') ? UrlEncodePath(path) : AsciiString::From(path));
  return FormatRequest(LongestDriverRequest, "%s %s%s HTTP/1.1\r\nHost: %s\r\nConnection: Close\r\n\r\n", method,
                       FieldText(server.Prefix), sent.View(), FieldText(server.Host));
}

}  // namespace tavrel
