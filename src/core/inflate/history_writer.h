#pragma once

#include "base/bytes.h"

namespace tavrel {

// The output of a dictionary decoder, which adds new bytes or repeats earlier ones. The caller checks Room and Size
// before it adds. The buffer beyond Size is scratch space.
class HistoryWriter {
 public:
  explicit HistoryWriter(MutableByteSpan buffer) : begin_{buffer.data()}, next_{begin_}, end_{begin_ + buffer.size()} {}

  size_t Size() const { return next_ - begin_; }
  size_t Room() const { return end_ - next_; }

  void Put(uint8_t byte) { *next_++ = byte; }
  void PutAll(ByteSpan bytes) { next_ += CopyBytes({next_, end_}, bytes); }

  // Adds `length` bytes, each equal to the one `distance` (1 to Size) before it.
  [[gnu::always_inline]] void Repeat(size_t distance, size_t length) {
    const uint8_t* from = next_ - distance;
    uint8_t* to = next_;
    next_ += length;
    if (Room() < ChunkSize) [[unlikely]] {
      while (to != next_) *to++ = *from++;
      return;
    }
    // Of a chunk that overlaps its source only the first `to - from` bytes come out right, which doubles that gap.
    for (; to - from < ChunkSize; to += to - from) {
      CopyChunk(to, from);
      if (next_ - to <= to - from) return;
    }
    for (; to < next_; to += ChunkSize, from += ChunkSize) CopyChunk(to, from);
  }

 private:
  static constexpr uint8_t ChunkSize = 16;

  static void CopyChunk(uint8_t* to, const uint8_t* from) { __builtin_memmove(to, from, ChunkSize); }

  uint8_t* begin_;
  uint8_t* next_;
  uint8_t* end_;
};

}  // namespace tavrel
