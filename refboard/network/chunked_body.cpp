#include "refboard/network/chunked_body.h"

#include "base/string.h"

namespace tavrel::refboard {
namespace {

// The counts of a transfer are 32 bits wide.
constexpr uint64_t LargestChunk = UINT32_MAX;
// A size line, leading zeros and extensions included, and a trailer as a whole: nothing that we use is in them,
// so they need not be long, and a server must not keep us reading them.
constexpr size_t LongestSizeLine = 1024;
constexpr size_t LongestTrailer = 8192;

// What an extension or a trailer field may hold: no control character but the tab.
bool IsFieldText(uint8_t byte) { return byte == '\t' || (byte >= ' ' && byte != 0x7F); }

}  // namespace

Result<ChunkedBody::Decoded> ChunkedBody::Take(MutableByteSpan piece) {
  Decoded decoded;
  while (decoded.Used < piece.size() && !Ended()) {
    if (expect_ != Expect::Data) {
      TRY(Step(piece[decoded.Used++]));
      continue;
    }
    const size_t run = std::min<uint64_t>(left_, piece.size() - decoded.Used);
    decoded.Data += CopyBytes(piece.subspan(decoded.Data, run), piece.subspan(decoded.Used, run));
    decoded.Used += run;
    left_ -= run;
    if (left_ == 0) expect_ = Expect::DataEnd;
  }
  return decoded;
}

Status ChunkedBody::Step(uint8_t byte) {
  const auto next = [&](uint8_t wanted, Expect then) {
    if (byte != wanted) return Status::ProtocolError;
    expect_ = then;
    return Status::Success;
  };
  switch (expect_) {
    case Expect::DataEnd: return next('\r', Expect::DataLineEnd);
    case Expect::DataLineEnd: return next('\n', Expect::SizeStart);
    case Expect::LastLineEnd: return next('\n', Expect::Nothing);
    case Expect::TrailerLine:
    case Expect::TrailerField:
    case Expect::TrailerLineEnd: return StepInTrailer(byte);
    default: return StepInSizeLine(byte);
  }
}

// A hexadecimal size, perhaps blanks, perhaps extensions after a semicolon, and CR LF.
Status ChunkedBody::StepInSizeLine(uint8_t byte) {
  if (++lineBytes_ > LongestSizeLine) return Status::ProtocolError;
  const auto digit = HexDigitValue(byte);
  if (digit && (expect_ == Expect::SizeStart || expect_ == Expect::Size)) {
    left_ = left_ * 16 + *digit;
    expect_ = Expect::Size;
    return left_ <= LargestChunk ? Status::Success : Status::BufferTooSmall;
  }
  switch (expect_) {
    case Expect::Size:
    case Expect::BlankAfterSize:
      if (byte == ' ' || byte == '\t')
        expect_ = Expect::BlankAfterSize;
      else if (byte == ';')
        expect_ = Expect::Extension;
      else if (byte == '\r')
        expect_ = Expect::SizeLineEnd;
      else
        return Status::ProtocolError;
      return Status::Success;
    case Expect::Extension:
      if (byte == '\r') expect_ = Expect::SizeLineEnd;
      return IsFieldText(byte) || byte == '\r' ? Status::Success : Status::ProtocolError;
    case Expect::SizeLineEnd:
      if (byte != '\n') return Status::ProtocolError;
      lineBytes_ = 0;
      expect_ = left_ == 0 ? Expect::TrailerLine : Expect::Data;
      return Status::Success;
    default: return Status::ProtocolError;
  }
}

// Fields after the last chunk, each ending in CR LF, and then an empty line.
Status ChunkedBody::StepInTrailer(uint8_t byte) {
  if (++lineBytes_ > LongestTrailer) return Status::ProtocolError;
  if (expect_ == Expect::TrailerLineEnd) {
    if (byte != '\n') return Status::ProtocolError;
    expect_ = Expect::TrailerLine;
    return Status::Success;
  }
  if (byte == '\r') {
    expect_ = expect_ == Expect::TrailerLine ? Expect::LastLineEnd : Expect::TrailerLineEnd;
    return Status::Success;
  }
  expect_ = Expect::TrailerField;
  return IsFieldText(byte) ? Status::Success : Status::ProtocolError;
}

}  // namespace tavrel::refboard
