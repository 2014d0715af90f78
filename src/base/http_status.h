#pragma once

#include "base/string.h"

namespace tavrel {

// What the status line at the start of an HTTP response says of the request, so that the user learns whose failure it
// was: Status::Success for 200; Status::NotFound for 404, the server having no such thing; Status::HttpError for any
// other code of 4xx or 5xx, which the server has refused or failed; and Status::ProtocolError for anything else, which
// is no answer that we take.
constexpr Status StatusOfResponse(AsciiView response) {
  constexpr size_t CodeAt = 9;
  constexpr size_t CodeDigits = 3;
  if (!response.starts_with("HTTP/1.1 ") && !response.starts_with("HTTP/1.0 ")) return Status::ProtocolError;
  const AsciiView code = response.substr(CodeAt, CodeDigits);
  const AsciiView after = response.substr(std::min(CodeAt + CodeDigits, response.size()));
  const bool ends = after.empty() || after.front() == ' ' || after.front() == '\r';
  if (code.size() != CodeDigits || !std::ranges::all_of(code, IsDigit) || !ends) return Status::ProtocolError;
  if (code == "200") return Status::Success;
  if (code == "404") return Status::NotFound;
  return code.front() == '4' || code.front() == '5' ? Status::HttpError : Status::ProtocolError;
}

}  // namespace tavrel
