// A body sent in chunks (Transfer-Encoding: chunked), taken a piece at a time however the server split it.
#pragma once

#include "base/bytes.h"

namespace tavrel::refboard {

class ChunkedBody {
 public:
  // What became of one piece. Its data has been moved to its front.
  struct Decoded {
    size_t Data = 0;
    // Of the piece's bytes. Fewer than all only when the body ended before them.
    size_t Used = 0;
  };

  // Status::ProtocolError for anything but chunks, and for a line longer than we take; Status::BufferTooSmall for a
  // chunk larger than its counts can hold.
  Result<Decoded> Take(MutableByteSpan piece);
  // Whether the last chunk and the trailer have come.
  bool Ended() const { return expect_ == Expect::Nothing; }
  // Of the chunk whose size has been read: the bytes of its data still to come.
  uint64_t DataLeft() const { return expect_ == Expect::Data ? left_ : 0; }

 private:
  enum class Expect : uint8_t {
    SizeStart,
    Size,
    BlankAfterSize,
    Extension,
    SizeLineEnd,
    Data,
    DataEnd,
    DataLineEnd,
    TrailerLine,
    TrailerField,
    TrailerLineEnd,
    LastLineEnd,
    Nothing,
  };

  Status Step(uint8_t byte);
  Status StepInSizeLine(uint8_t byte);
  Status StepInTrailer(uint8_t byte);

  Expect expect_ = Expect::SizeStart;
  uint64_t left_ = 0;  // Of the chunk's data; while its size line is read, the size so far.
  size_t lineBytes_ = 0;
};

}  // namespace tavrel::refboard
