#include "core/inflate/inflate.h"

#include "core/inflate/history_writer.h"
#include "core/inflate/huffman_code.h"

namespace tavrel {
namespace {

using enum InflateResult;
using Bits = BitReader<BitOrder::LowFirst>;
using LiteralCode = HuffmanCode<BitOrder::LowFirst, 10>;
using DistanceCode = HuffmanCode<BitOrder::LowFirst, 8>;
using CodeLengthCode = HuffmanCode<BitOrder::LowFirst, 7>;

enum class BlockType { Stored, Fixed, Dynamic };

// A symbol that stands for a range of numbers, among which the bits after it choose.
struct Range {
  uint16_t Base;
  uint16_t ExtraBits;

  size_t Read(Bits& bits) const { return Base + bits.Take(ExtraBits); }
};

constexpr uint32_t EndOfBlock = 256;
constexpr uint32_t FirstLengthSymbol = 257;
constexpr auto MatchLengths = std::to_array<Range>({
    {3, 0},  {4, 0},  {5, 0},  {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},  {11, 1},  {13, 1},
    {15, 1}, {17, 1}, {19, 2}, {23, 2},  {27, 2},  {31, 2},  {35, 3},  {43, 3},  {51, 3},  {59, 3},
    {67, 4}, {83, 4}, {99, 4}, {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0},
});
constexpr auto MatchDistances = std::to_array<Range>({
    {1, 0},     {2, 0},     {3, 0},     {4, 0},      {5, 1},      {7, 1},      {9, 2},     {13, 2},
    {17, 3},    {25, 3},    {33, 4},    {49, 4},     {65, 5},     {97, 5},     {129, 6},   {193, 6},
    {257, 7},   {385, 7},   {513, 8},   {769, 8},    {1025, 9},   {1537, 9},   {2049, 10}, {3073, 10},
    {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13},
});
constexpr size_t MostLiteralSymbols = FirstLengthSymbol + MatchLengths.size();

// In a dynamic block's header: the symbols from 16 on repeat the last length, a few zeros, and many zeros.
constexpr uint32_t RepeatLastLength = 16;
constexpr auto LengthRepeats = std::to_array<Range>({{3, 2}, {3, 3}, {11, 7}});
constexpr auto CodeLengthOrder =
    std::to_array<uint8_t>({16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15});

struct BlockCodes {
  LiteralCode Literals;
  DistanceCode Distances;
};

constexpr BlockCodes FixedCodes = [] {
  std::array<uint8_t, LiteralCode::MostSymbols> literals;
  for (size_t i = 0; i < literals.size(); ++i) literals[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
  std::array<uint8_t, MatchDistances.size()> distances;
  distances.fill(5);

  BlockCodes codes;
  codes.Literals.AssignByLengths(literals);
  codes.Distances.AssignByLengths(distances);
  return codes;
}();

// Stands in for a HistoryWriter when only the size is wanted.
class ByteCounter {
 public:
  size_t Size() const { return size_; }
  size_t Room() const { return SIZE_MAX - size_; }
  void Put(uint8_t) { ++size_; }
  void PutAll(ByteSpan bytes) { size_ += bytes.size(); }
  void Repeat(size_t, size_t length) { size_ += length; }

 private:
  size_t size_ = 0;
};

// A code may leave bit patterns unused only when it has no more than `loneSymbols` symbols.
template <typename Code>
bool Assign(Code& code, ByteSpan lengths, size_t loneSymbols) {
  const auto fit = code.AssignByLengths(lengths);
  return fit == Code::Fit::Complete || (fit == Code::Fit::Incomplete && code.SymbolCount() <= loneSymbols);
}

InflateResult ReadCodeLengths(Bits& bits, const CodeLengthCode& code, MutableByteSpan lengths) {
  for (size_t filled = 0; filled < lengths.size();) {
    const uint32_t symbol = code.Decode(bits);
    if (symbol == CodeLengthCode::NoSymbol) return BadSymbol;
    if (symbol < RepeatLastLength) {
      lengths[filled++] = symbol;
      continue;
    }
    if (symbol == RepeatLastLength && filled == 0) return NothingToRepeat;
    const size_t count = LengthRepeats[symbol - RepeatLastLength].Read(bits);
    if (count > lengths.size() - filled) return TooManyLengths;
    const uint8_t length = symbol == RepeatLastLength ? lengths[filled - 1] : 0;
    std::ranges::fill(lengths.subspan(filled, count), length);
    filled += count;
  }
  return Done;
}

InflateResult ReadDynamicCodes(Bits& bits, BlockCodes& codes) {
  const size_t literalCount = FirstLengthSymbol + bits.Take(5);
  const size_t distanceCount = 1 + bits.Take(5);
  const size_t codeLengthCount = 4 + bits.Take(4);
  if (literalCount > MostLiteralSymbols || distanceCount > MatchDistances.size()) return TooManyCodes;

  std::array<uint8_t, CodeLengthOrder.size()> codeLengthLengths{};
  for (const uint8_t symbol : std::span{CodeLengthOrder}.first(codeLengthCount)) {
    bits.Refill();
    codeLengthLengths[symbol] = bits.Take(3);
  }
  CodeLengthCode codeLengthCode;
  if (!Assign(codeLengthCode, codeLengthLengths, 0)) return BadCodeLengthCode;

  std::array<uint8_t, MostLiteralSymbols + MatchDistances.size()> storage;
  const auto lengths = std::span{storage}.first(literalCount + distanceCount);
  if (const InflateResult result = ReadCodeLengths(bits, codeLengthCode, lengths); result != Done) return result;
  if (!Assign(codes.Literals, lengths.first(literalCount), 1)) return BadLiteralCode;
  if (!Assign(codes.Distances, lengths.last(distanceCount), 1)) return BadDistanceCode;
  return Done;
}

[[gnu::always_inline]] inline InflateResult DecodeSymbols(Bits& bits, const BlockCodes& codes, auto& out) {
  for (;;) {
    const uint32_t symbol = codes.Literals.Decode(bits);
    if (bits.IsOverrun()) [[unlikely]]
      return InputEnded;
    if (symbol < EndOfBlock) {
      if (out.Room() == 0) [[unlikely]]
        return OutputFull;
      out.Put(symbol);
      continue;
    }
    if (symbol == EndOfBlock) [[unlikely]]
      return Done;
    if (symbol >= MostLiteralSymbols) [[unlikely]]
      return BadSymbol;
    const size_t length = MatchLengths[symbol - FirstLengthSymbol].Read(bits);

    const uint32_t distanceSymbol = codes.Distances.Decode(bits);
    if (distanceSymbol >= MatchDistances.size()) [[unlikely]]
      return BadSymbol;
    const size_t distance = MatchDistances[distanceSymbol].Read(bits);
    if (bits.IsOverrun()) [[unlikely]]
      return InputEnded;
    if (distance > out.Size()) [[unlikely]]
      return DistanceTooFar;
    if (length > out.Room()) [[unlikely]]
      return OutputFull;
    out.Repeat(distance, length);
  }
}

// Works on copies: any byte stored could be part of the originals, so the compiler would keep reloading those.
[[gnu::noinline]] InflateResult CompressedBlock(Bits& bits, const BlockCodes& codes, auto& out) {
  auto localBits = bits;
  auto localOut = out;
  const InflateResult result = DecodeSymbols(localBits, codes, localOut);
  bits = localBits;
  out = localOut;
  return result;
}

InflateResult DynamicBlock(Bits& bits, auto& out) {
  BlockCodes codes;
  const InflateResult result = ReadDynamicCodes(bits, codes);
  return result == Done ? CompressedBlock(bits, codes, out) : result;
}

InflateResult StoredBlock(Bits& bits, auto& out) {
  bits = Bits{bits.Rest()};
  bits.Refill();
  const uint16_t length = bits.Take(16);
  const uint16_t complement = bits.Take(16);
  if ((length ^ complement) != 0xFFFF) return BadStoredLength;
  const ByteSpan rest = bits.Rest();
  if (bits.IsOverrun() || length > rest.size()) return InputEnded;
  if (length > out.Room()) return OutputFull;
  out.PutAll(rest.first(length));
  bits = Bits{rest.subspan(length)};
  return Done;
}

InflateResult Block(Bits& bits, auto& out) {
  const auto type = static_cast<BlockType>(bits.Take(2));
  if (bits.IsOverrun()) return InputEnded;
  switch (type) {
    case BlockType::Stored: return StoredBlock(bits, out);
    case BlockType::Fixed: return CompressedBlock(bits, FixedCodes, out);
    case BlockType::Dynamic: return DynamicBlock(bits, out);
  }
  return BadBlockType;
}

Inflated Inflate(ByteSpan source, auto out) {
  Bits bits{source};
  InflateResult result = Done;
  for (bool isLast = false; !isLast && result == Done;) {
    bits.Refill();
    isLast = bits.Take(1) != 0;
    result = Block(bits, out);
  }
  // Whatever was made of the zeros past the end, the end is the cause.
  if (bits.IsOverrun()) result = InputEnded;
  return {result, out.Size(), source.size() - bits.Rest().size()};
}

}  // namespace

Inflated InflateBuffer(MutableByteSpan destination, ByteSpan source) {
  return Inflate(source, HistoryWriter{destination});
}

Inflated CountInflated(ByteSpan source) { return Inflate(source, ByteCounter{}); }

}  // namespace tavrel
