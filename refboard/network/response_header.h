// What the header of a response says about the body after it.
#pragma once

#include "base/result.h"
#include "base/string.h"

namespace tavrel::refboard {

struct BodyFraming {
  // Whether the server will take another request on the connection after this answer.
  bool KeepsOpen = false;
  bool Chunked = false;
  // Told by the server; without it and without chunks, the body ends with the connection.
  std::optional<uint32_t> Length;
};

// The header ends with its empty line. Status::Unsupported for transfer codings other than chunked once;
// Status::ProtocolError for a length that is not plain decimal digits, or differs from another that the header tells;
// and Status::BufferTooSmall for one that is above `longestBody`, however far.
Result<BodyFraming> ReadBodyFraming(AsciiView header, uint32_t longestBody);

// The value of the first field of that name, without the blanks around it.
std::optional<AsciiView> FieldValue(AsciiView header, AsciiView name);

}  // namespace tavrel::refboard
