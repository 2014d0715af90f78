#pragma once

#include "base/bytes.h"

namespace tavrel {

// Which bit of a byte is read first: the lowest in DEFLATE and GIF, the highest in JPEG.
enum class BitOrder { LowFirst, HighFirst };

// Takes bit fields from bytes that are not trusted. Past their end it gives zeros and IsOverrun becomes true, so that
// a decoder can read a whole item and check once. A hot loop should work on a local copy, which stays in registers.
template <BitOrder Order>
class BitReader {
 public:
  // How many bits may be taken after one Refill.
  static constexpr int RefillBits = 56;

  explicit BitReader(ByteSpan bytes) : next_{bytes.data()}, end_{bytes.data() + bytes.size()} {}

  [[gnu::always_inline]] void Refill() {
    if (end_ - next_ >= static_cast<ptrdiff_t>(sizeof(uint64_t))) [[likely]] {
      // Only the bytes that fit whole are counted. The next load puts the same bits over those of the partial one.
      uint64_t word;
      __builtin_memcpy(&word, next_, sizeof word);
      Hold(Order == BitOrder::LowFirst ? word : std::byteswap(word));
      next_ += (63 - heldCount_) >> 3;
      heldCount_ |= RefillBits;
      return;
    }
    for (; heldCount_ < RefillBits && next_ != end_; heldCount_ += 8) {
      const uint64_t byte = *next_++;
      Hold(Order == BitOrder::LowFirst ? byte : byte << 56);
    }
  }

  // `count` is 0 to 16.
  uint32_t Peek(int count) const {
    return Order == BitOrder::LowFirst ? held_ & ((uint64_t{1} << count) - 1) : held_ >> 1 >> (63 - count);
  }
  void Drop(int count) {
    held_ = Order == BitOrder::LowFirst ? held_ >> count : held_ << count;
    heldCount_ -= count;
  }
  uint32_t Take(int count) {
    const uint32_t value = Peek(count);
    Drop(count);
    return value;
  }

  bool IsOverrun() const { return heldCount_ < 0; }
  // The bytes of which no bit has been taken.
  ByteSpan Rest() const { return {IsOverrun() ? end_ : next_ - heldCount_ / 8, end_}; }

 private:
  void Hold(uint64_t bits) { held_ |= Order == BitOrder::LowFirst ? bits << heldCount_ : bits >> heldCount_; }

  const uint8_t* next_;
  const uint8_t* end_;
  uint64_t held_ = 0;
  int64_t heldCount_ = 0;
};

}  // namespace tavrel
