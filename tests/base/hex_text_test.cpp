/*
 * Checks the conversions between bytes and hex text, which differ in byte order, letter case and
 * handling of width. The first and third tests write text, the second and fourth read it back into
 * bytes.
 */
#include "base/hex_text.h"

#include "tests/support/support.h"

namespace tavrel {
namespace {

using HexText = PoolTest;

TEST_F(HexText, EachFormHasItsOwnOrderAndCase) {
  const Bytes bytes{0x01, 0xAB};
  EXPECT_EQ(Must(BufferToHexString(bytes)), u"AB01");
  EXPECT_EQ(Must(BufferToConfigHex(bytes)), u"01ab");
  EXPECT_EQ(Must(UnicodeToConfigString(u"A\u30AB")), u"004130ab");
}

TEST_F(HexText, NumbersAreReadFromTheLastDigit) {
  // Digits pair up from the right, so "123" is 0x0123, stored low byte first. Reading stops at the
  // first character that is no digit, and leading zeros still count towards the width.
  const std::pair<StringView, Bytes> cases[] = {
      {u"123", {0x23, 0x01}}, {u"aB01&OFFSET=4", {0x01, 0xAB}}, {u"0000", {0, 0}}, {u"&12", {}}, {u"", {}}};
  for (const auto& [text, bytes] : cases) EXPECT_EQ(ToBytes(Must(HexStringToBuffer(text))), bytes);
}

TEST_F(HexText, AValueWiderThanANumberIsAStringThatEndsWithItsWidth) {
  EXPECT_EQ(Must(ValueToConfigHex(Bytes{'A', 0, 'B', 0, 0, 0, 0, 0})), u"0000000000420041");
  // Ten bytes are too wide for a number, so they are read as characters up to the null, and the
  // 'x' behind it is ignored. Eight bytes, as above, are still one number.
  EXPECT_EQ(Must(ValueToConfigHex(Bytes{'J', 0, 'K', 0, 0, 0, 'x', 0, 0, 0})), u"004A004B");
  EXPECT_EQ(Must(ValueToConfigHex(Bytes{1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6})), u"00010002000300040005");
}

TEST_F(HexText, AStringIsReadInWholeCharactersUpToItsWidth) {
  EXPECT_EQ(ToBytes(Must(HexStringToBytesSwapped(u"004130aB&", 6))), (Bytes{0x41, 0, 0xAB, 0x30, 0, 0}));
  // "77" is only half a character and is dropped; the rest of the width is filled with zeros. In
  // the next line the second character would need bytes 2 and 3 of a 3-byte buffer, so it is left
  // out whole.
  EXPECT_EQ(ToBytes(Must(HexStringToBytesSwapped(u"004177", 4))), (Bytes{0x41, 0, 0, 0}));
  EXPECT_EQ(ToBytes(Must(HexStringToBytesSwapped(u"004100420043", 3))), (Bytes{0x41, 0, 0}));
}

}  // namespace
}  // namespace tavrel
