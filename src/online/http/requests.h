// The texts of our requests. Paths and host names come from servers, so each of these answers
// Status::InvalidParameter for one with a control character, which could end the line, and for one that is too long.
#pragma once

#include "online/http/servers.h"

namespace tavrel {

// Escapes blanks, plus signs and parentheses.
Result<AsciiString> UrlEncodePath(AsciiView path);

// Asks the web server for all that there is for the board: its firmware and its drivers.
Result<AsciiString> ModelRequest(AsciiView model);

// The method is "GET" or "HEAD". The first leaves the connection open for another request.
Result<AsciiString> FirmwareRequest(AsciiView method, const Server& server, AsciiView path);
Result<AsciiString> DriverRequest(AsciiView method, const Server& server, AsciiView path);

}  // namespace tavrel
