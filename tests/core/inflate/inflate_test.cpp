#include "core/inflate/inflate.h"

#include <map>
#include <random>

#include "tests/support/bit_writer.h"
#include "tests/support/zlib_reference.h"

namespace tavrel {
namespace {

using enum InflateResult;

// Literals of very unequal frequency, which get long codes, between matches of every length and distance.
Bytes Sample(size_t size) {
  std::mt19937 random{1};
  std::geometric_distribution<int> literal{0.1};
  Bytes data{0};
  while (data.size() < size) {
    for (int count = random() % 40; count > 0; --count) data.push_back(literal(random));
    const size_t distance = 1 + random() % std::min(data.size(), size_t{2} << random() % 15);
    for (int length = random() % (4 << random() % 8); length > 0; --length)
      data.push_back(data[data.size() - distance]);
  }
  data.resize(size);
  return data;
}

// Stored, fixed and dynamic blocks, and dynamic ones with no distance or a single one.
std::vector<Bytes> Encodings(const Bytes& data) {
  return {ZlibDeflate(data, 0), ZlibDeflate(data, 9, Z_FIXED), ZlibDeflate(data, 9),
          ZlibDeflate(data, 9, Z_HUFFMAN_ONLY), ZlibDeflate(data, 9, Z_RLE)};
}

TEST(Inflate, UndoesZlib) {
  for (const size_t size : {0, 1, 17, 1000, 400'000}) {
    const Bytes data = Sample(size);
    for (Bytes stream : Encodings(data)) {
      const Inflated expected{Done, size, stream.size()};
      stream.resize(stream.size() + size % 20, 0xFF);
      Bytes out(size);
      EXPECT_EQ(InflateBuffer(out, stream), expected);
      EXPECT_TRUE(out == data);
      EXPECT_EQ(CountInflated(stream), expected);
    }
  }
}

TEST(Inflate, EveryTruncationIsReportedAndInventsNoByte) {
  const Bytes data = Sample(2000);
  for (const Bytes& stream : Encodings(data)) {
    for (size_t size = 0; size < stream.size(); ++size) {
      Bytes out(data.size());
      const Inflated inflated = InflateBuffer(out, ToBytes(std::span{stream}.first(size)));
      ASSERT_EQ(inflated.Outcome, InputEnded) << size;
      ASSERT_TRUE(std::equal(out.begin(), out.begin() + inflated.Produced, data.begin())) << size;
    }
  }
}

TEST(Inflate, EveryDestinationThatIsTooSmallIsFull) {
  const Bytes data = Sample(700);
  for (const Bytes& stream : Encodings(data)) {
    for (size_t size = 0; size < data.size(); ++size) {
      Bytes out(size);
      ASSERT_EQ(InflateBuffer(out, stream).Outcome, OutputFull) << size;
    }
  }
}

BitWriter LastBlock(int type) { return BitWriter{}.Field(1, 1).Field(type, 2); }
BitWriter FixedBlock() { return LastBlock(1); }
BitWriter DynamicHeader(int literals, int distances, std::vector<int> codeLengthLengths) {
  BitWriter bits = LastBlock(2).Field(literals - 257, 5).Field(distances - 1, 5).Field(codeLengthLengths.size() - 4, 4);
  for (const int length : codeLengthLengths) bits.Field(length, 3);
  return bits;
}

// Every length from 0 to 15 is written as itself, in 4 bits. The symbols that are not listed have no code.
BitWriter DynamicBlock(std::map<int, int> literalLengths, std::vector<int> distanceLengths) {
  std::vector<int> codeLengthLengths(19, 4);
  std::fill_n(codeLengthLengths.begin(), 3, 0);
  BitWriter bits = DynamicHeader(258, distanceLengths.size(), codeLengthLengths);
  for (int symbol = 0; symbol < 258; ++symbol) bits.Code(literalLengths[symbol], 4);
  for (const int length : distanceLengths) bits.Code(length, 4);
  return bits;
}

TEST(Inflate, TellsWhatIsWrong) {
  const struct {
    const char* Name;
    Bytes Stream;
    InflateResult Outcome;
    size_t Produced = 0;
  } cases[] = {
      {"type 3", LastBlock(3), BadBlockType},
      {"wrong complement", {0, 1, 0, 0xFE, 0xFF, 'a', 1, 5, 0, 0xFA, 0xFE}, BadStoredLength, 1},
      {"287 literal codes", DynamicHeader(287, 1, {0, 0, 0, 0}), TooManyCodes},
      {"31 distance codes", DynamicHeader(257, 31, {0, 0, 0, 0}), TooManyCodes},
      {"incomplete code-length code", DynamicHeader(257, 1, {0, 0, 0, 1}), BadCodeLengthCode},
      {"over-subscribed code-length code", DynamicHeader(257, 1, {1, 1, 1, 0}), BadCodeLengthCode},
      {"empty code-length code", DynamicHeader(257, 1, {0, 0, 0, 0}), BadSymbol},
      {"repeat comes first", DynamicHeader(257, 1, {1, 1, 0, 0}).Code(0, 1), NothingToRepeat},
      {"repeat too long", DynamicHeader(257, 1, {0, 1, 1, 0}).Field(0xFFFF, 16), TooManyLengths},
      {"incomplete literal code", DynamicBlock({{0, 2}, {256, 2}}, {0}), BadLiteralCode},
      {"over-subscribed literal code", DynamicBlock({{0, 1}, {1, 1}, {256, 1}}, {0}), BadLiteralCode},
      {"incomplete distance code", DynamicBlock({{0, 1}, {256, 1}}, {2, 2}), BadDistanceCode},
      {"lone code of 15 bits", DynamicBlock({{256, 15}}, {0}).Code(0, 15), Done},
      {"unused code", DynamicBlock({{256, 1}}, {0}).Code(1, 1), BadSymbol},
      {"length symbol 286", FixedBlock().Code(0b11000110, 8), BadSymbol},
      {"distance symbol 30", FixedBlock().Code(0x30, 8).Code(1, 7).Code(30, 5), BadSymbol, 1},
      {"distance 2 after one byte", FixedBlock().Code(0x30, 8).Code(1, 7).Code(1, 5), DistanceTooFar, 1},
      {"match into a stored block", {0, 1, 0, 0xFE, 0xFF, 'a', 0x03, 0x02, 0}, Done, 4},
  };
  for (auto [name, stream, outcome, produced] : cases) {
    stream.resize(stream.size() + 4);
    Bytes out(16);
    const Inflated inflated = InflateBuffer(out, stream);
    EXPECT_EQ(inflated.Outcome, outcome) << name;
    EXPECT_EQ(inflated.Produced, produced) << name;
  }
}

}  // namespace
}  // namespace tavrel
