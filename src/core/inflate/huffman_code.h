#pragma once

#include <array>

#include "core/inflate/bit_reader.h"

namespace tavrel {

// A canonical Huffman code, as DEFLATE and JPEG define it. Codes of up to `LookupBits` bits take one table look-up;
// longer ones, which are rare by design, are searched length by length.
template <BitOrder Order, int LookupBits>
class HuffmanCode {
 public:
  static constexpr int LongestCode = Order == BitOrder::LowFirst ? 15 : 16;
  static constexpr size_t MostSymbols = 288;
  // What Decode gives for bits that are no code. It is above every symbol.
  static constexpr uint32_t NoSymbol = 0xFFFF;

  enum class Fit { Complete, Incomplete, OverSubscribed };

  // From the code length of each symbol, 0 for one that has no code.
  constexpr Fit AssignByLengths(std::span<const uint8_t> lengths) {
    counts_ = {};
    for (const uint8_t length : lengths) ++counts_[length];
    counts_[0] = 0;
    if (!NumberCodes()) return Fit::OverSubscribed;
    auto places = firstPlace_;
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      if (lengths[symbol] != 0) symbols_[places[lengths[symbol]]++] = static_cast<uint16_t>(symbol);
    }
    return FillLookup();
  }

  // From the number of codes of 1, 2, 3... bits, and as many symbols in the order of their codes.
  Fit AssignByCounts(std::span<const uint8_t, LongestCode> counts, ByteSpan symbols) {
    std::ranges::copy(counts, counts_.begin() + 1);
    if (!NumberCodes()) return Fit::OverSubscribed;
    std::ranges::copy(symbols.first(SymbolCount()), symbols_.begin());
    return FillLookup();
  }

  constexpr size_t SymbolCount() const { return firstPlace_[LongestCode] + counts_[LongestCode]; }

  // Takes at most LongestCode bits, and exactly that many when they are no code. It refills the reader, which then
  // lasts for one more field and the next Decode; the caller refills only before the first.
  [[gnu::always_inline]] uint32_t Decode(BitReader<Order>& bits) const {
    // In this order the look-up need not wait for the refill.
    Match match = lookup_[bits.Peek(LookupBits)];
    bits.Refill();
    if (match.Length == 0) [[unlikely]]
      match = FindLongCode(bits.Peek(LongestCode));
    bits.Drop(match.Length);
    return match.Symbol;
  }

 private:
  struct Match {
    uint16_t Length;
    uint16_t Symbol;
  };

  // A code is stored from its highest bit on, so a reader that starts at the low end sees it mirrored.
  static constexpr uint32_t AsRead(uint32_t code, int length) {
    return Order == BitOrder::LowFirst ? __builtin_bitreverse16(code) >> (16 - length) : code;
  }

  // False when there are more codes than the lengths have room for.
  constexpr bool NumberCodes() {
    uint32_t code = 0;
    size_t place = 0;
    for (int length = 1; length <= LongestCode; ++length) {
      firstCode_[length] = code;
      firstPlace_[length] = place;
      code += counts_[length];
      place += counts_[length];
      if (code > 1u << length || place > MostSymbols) return false;
      code *= 2;
    }
    return true;
  }

  constexpr Fit FillLookup() {
    lookup_ = {};
    for (int length = 1; length <= LookupBits; ++length) {
      const int spareBits = LookupBits - length;
      const size_t step = Order == BitOrder::LowFirst ? 1 << length : 1;
      for (uint32_t i = 0; i < counts_[length]; ++i) {
        const Match match{static_cast<uint16_t>(length), symbols_[firstPlace_[length] + i]};
        const size_t first = AsRead((firstCode_[length] + i) << spareBits, LookupBits);
        for (size_t spare = 0; spare < size_t{1} << spareBits; ++spare) lookup_[first + spare * step] = match;
      }
    }
    return firstCode_[LongestCode] + counts_[LongestCode] == 1u << LongestCode ? Fit::Complete : Fit::Incomplete;
  }

  [[gnu::noinline]] Match FindLongCode(uint32_t nextBits) const {
    const uint32_t longest = AsRead(nextBits, LongestCode);
    for (uint16_t length = LookupBits + 1; length <= LongestCode; ++length) {
      const uint32_t rank = (longest >> (LongestCode - length)) - firstCode_[length];
      if (rank < counts_[length]) return {length, symbols_[firstPlace_[length] + rank]};
    }
    return {LongestCode, NoSymbol};
  }

  // By the next LookupBits bits; a length of 0 where no code is that short.
  std::array<Match, 1 << LookupBits> lookup_{};
  // By code length: how many codes have it, the lowest of them, and where its symbol stands in symbols_.
  std::array<uint16_t, LongestCode + 1> counts_{};
  std::array<uint32_t, LongestCode + 1> firstCode_{};
  std::array<uint16_t, LongestCode + 1> firstPlace_{};
  std::array<uint16_t, MostSymbols> symbols_{};
};

}  // namespace tavrel
