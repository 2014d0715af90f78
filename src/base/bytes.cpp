#include "base/bytes.h"

#include "base/string.h"

namespace tavrel {

Result<String> ByteReader::TerminatedString() {
  ByteReader scout{Rest()};
  while (TRY(scout.U16()) != 0) {
  }
  auto text = TRY(StringFromBytes(Rest().first(scout.Position())));
  position_ += scout.Position();
  return text;
}

Result<AsciiView> ByteReader::TerminatedAscii() {
  const AsciiView text = AsciiFromBytes(Rest());
  TRY(Skip(text.size() + 1));
  return text;
}

}  // namespace tavrel
