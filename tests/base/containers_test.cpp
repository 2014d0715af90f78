/*
 * Tests the byte reader, the list and the string helpers, with weight on the edges: a failed read
 * or resize must leave its object as it was, and conversions must cut or saturate in a fixed way.
 */
#include "base/string.h"
#include "tests/support/support.h"

namespace tavrel {
namespace {

using testing::ElementsAre;

using ByteReaderTest = PoolTest;
using ListTest = PoolTest;
using StringTest = PoolTest;

TEST_F(ByteReaderTest, ReadsUnalignedFieldsAndTakesNothingOnFailure) {
  const Bytes bytes{1, 0x34, 0x12, 'h', 0, 'i', 0, 0, 0, 'x', 0, 'y'};
  ByteReader in{bytes};
  EXPECT_EQ(Must(in.U8()), 1);
  EXPECT_EQ(Must(in.U16()), 0x1234);
  EXPECT_EQ(Must(in.TerminatedString()), u"hi");

  // Three bytes are left, 'x', 0 and 'y'. The "x" read afterwards shows that none of these
  // failures moved the reader.
  EXPECT_EQ(in.U32().Error(), Truncated);
  EXPECT_EQ(in.Bytes(SIZE_MAX).Error(), Truncated);
  EXPECT_EQ(in.TerminatedString().Error(), Truncated);
  EXPECT_EQ(Must(in.TerminatedAscii()), "x");
  EXPECT_EQ(in.TerminatedAscii().Error(), Truncated);
  EXPECT_THAT(ToBytes(in.Rest()), ElementsAre('y'));
}

TEST_F(ListTest, KeepsOwnersAliveThroughGrowthAndReordering) {
  List<String> list;
  for (const StringView text : {u"a", u"b", u"c", u"d", u"e"}) Must(list.Append(Must(String::From(text))));
  Must(list.Insert(1, Must(String::From(u"x"))));
  // The list is a, x, b, c, d, e here, so this removes c.
  list.RemoveAt(3);
  list.RemoveIf([](const String& text) { return text == u"a"; });

  String joined;
  for (const auto& text : list) Must(joined.Append(text));
  EXPECT_EQ(joined, u"xbde");
}

TEST_F(ListTest, StaysAsItWasWhenItCannotGrow) {
  auto list = Must(List<uint64_t>::WithSize(2));
  list[1] = 7;
  // The second size times 8 bytes is 2^64 + 8, which wraps to a mere 8 unless the overflow is
  // caught.
  for (const size_t size : {size_t{1} << 40, SIZE_MAX / 8 + 2, SIZE_MAX}) {
    EXPECT_EQ(list.Resize(size), Status::OutOfResources);
  }
  EXPECT_THAT(std::span{list}, ElementsAre(0, 7));
}

TEST_F(StringTest, ConvertsBetweenWidthsAndFields) {
  // The byte 0x80 is widened with its sign, and narrowing keeps the low byte: 0x142 becomes 0x42,
  // 'B'.
  EXPECT_EQ(Must(Widen("a\x80")), u"a\xFF80");
  EXPECT_EQ(Must(Narrow(u"a\x0142")), "aB");

  std::array<char16_t, 4> field{u'1', u'2', u'3', u'4'};
  EXPECT_EQ(FieldText(field), u"1234");
  SetFieldText(field, u"abcdef");
  EXPECT_EQ(FieldText(field), u"abc");
}

TEST_F(StringTest, ReadsLeadingNumbers) {
  EXPECT_EQ(WStrToNumber(u"1fz", 16), 0x1FU);
  EXPECT_EQ(WStrToNumber(u"12f", 10), 12U);
  EXPECT_EQ(WStrToNumber(u"-12", 10), 0U);
  // This is 2^64, one more than fits, and it saturates.
  EXPECT_EQ(WStrToNumber(u"18446744073709551616", 10), UINT64_MAX);
}

}  // namespace
}  // namespace tavrel
