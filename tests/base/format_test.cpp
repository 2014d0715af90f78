/*
 * Checks the printf-like formatter and the count formatter built for translated texts. Both are
 * driven by tables of format, input and expected text. The formatter's table runs through the
 * narrow and the wide version, which must agree, and a separate test covers output into a fixed
 * buffer.
 */
#include "base/format.h"

#include "base/count_text.h"
#include "tests/support/support.h"

namespace tavrel {
namespace {

using FormatTest = PoolTest;

TEST_F(FormatTest, ConvertsAlikeInBothWidths) {
  constexpr Guid guid = "8A91B1E1-06C7-4ADC-ABEB-1C2CA1729E0F"_guid;
  // Without "l" a number is cut to 32 bits, so 0x180000000 prints as -2147483648. Zero padding
  // goes in front of the sign: -12 in five places is "00-12". An unknown status prints as its code
  // in hex without the top bits. An argument of the wrong type or a missing one prints nothing,
  // and so does a lone "%" at the end.
  const struct {
    AsciiView Format;
    std::vector<FormatArgument> Arguments;
    AsciiView Expected;
  } cases[] = {
      {"%5x|%05X", {255UL, 255UL}, "   ff|000FF"},
      {"%lx %x", {0xFFFFFFFF00000000, -1UL}, "ffffffff00000000 ffffffff"},
      {"%05d %i %ld", {-12UL, 0x1'8000'0000UL, 1UL << 63}, "00-12 -2147483648 -9223372036854775808"},
      {"%*d%%", {4UL, 7UL}, "   7%"},
      {"%9s %a %c", {u"wide", "ascii", 0x41UL}, "wide ascii A"},
      {"%g %G", {guid, guid}, "8a91b1e1-06c7-4adc-abeb-1c2ca1729e0f 8A91B1E1-06C7-4ADC-ABEB-1C2CA1729E0F"},
      {"%r %r", {0UL, StatusErrorBit | 14}, "EFI_SUCCESS EFI_NOT_FOUND"},
      {"%r %r", {StatusErrorBit | 33, 0xE000000000000002}, "EFI_COMPROMISED_DATA EFI_NOT_AVAILABLE_YET"},
      {"%r %r", {StatusErrorBit | 0x40, 0xC000000000000000}, "Status Code(40) Status Code(0)"},
      {"%r %r %r",
       {0x4000000000000004UL, 0x4000000000000000UL, 0x2000000000000001UL},
       "EFI_WARN_BUFFER_TOO_SMALL Status Code(0) EFI_WARN_INTERRUPT_SOURCE_QUIESCED"},
      {"%08lq%", {1UL}, "q"},
      {"[%s][%d][%d]", {0x1234UL, u"text"}, "[][][]"},
  };
  for (const auto& [format, arguments, expected] : cases) {
    EXPECT_EQ(Must(VFormat(format, arguments)), expected);
    EXPECT_EQ(Must(VFormat(Must(Widen(format)), arguments)), Must(Widen(expected)).View());
  }
}

TEST_F(FormatTest, CutsToTheBufferAndAlwaysTerminates) {
  std::array<char16_t, 4> buffer;
  // Four elements hold three characters and the terminator, and the result counts only the
  // characters.
  EXPECT_EQ(UnicodeSPrint(buffer, u"%d", 12345), 3U);
  EXPECT_EQ(StringView{buffer.data()}, u"123");
  // With room for one element only the terminator fits, so the count is 0.
  EXPECT_EQ(UnicodeSPrint(std::span{buffer}.first(1), u"%s", Must(String::From(u"abc"))), 0U);
  EXPECT_EQ(buffer[0], 0);
}

TEST_F(FormatTest, ACountTakesTheFormOfItsNumber) {
  // With two forms only 1 and -1 take the first. With three forms 1, 21 and 101 take the first, 3
  // and 24 the second, and the rest the third. The teens are an exception: 114 ends in 4, but 14
  // puts it in the third. Only the first %d is filled in, and a brace that is never closed stays
  // as text.
  const struct {
    StringView Format;
    int64_t Count;
    StringView Expected;
  } cases[] = {
      {u"in %d {second|seconds}.", 1, u"in 1 second."},
      {u"in %d {second|seconds}.", 0, u"in 0 seconds."},
      {u"in %d {second|seconds}.", 2, u"in 2 seconds."},
      {u"in %d {second|seconds}.", 11, u"in 11 seconds."},
      {u"in %d {second|seconds}.", -1, u"in -1 second."},
      {u"%d {Sekunde|Sekunden}, %d", 21, u"21 Sekunden, "},
      {u"через %d {секунду|секунды|секунд}", 1, u"через 1 секунду"},
      {u"через %d {секунду|секунды|секунд}", 21, u"через 21 секунду"},
      {u"через %d {секунду|секунды|секунд}", 101, u"через 101 секунду"},
      {u"через %d {секунду|секунды|секунд}", 11, u"через 11 секунд"},
      {u"через %d {секунду|секунды|секунд}", 3, u"через 3 секунды"},
      {u"через %d {секунду|секунды|секунд}", 24, u"через 24 секунды"},
      {u"через %d {секунду|секунды|секунд}", 12, u"через 12 секунд"},
      {u"через %d {секунду|секунды|секунд}", 114, u"через 114 секунд"},
      {u"через %d {секунду|секунды|секунд}", 5, u"через 5 секунд"},
      {u"через %d {секунду|секунды|секунд}", 0, u"через 0 секунд"},
      {u"%d 秒后", 1, u"1 秒后"},
      {u"{one|other} and {one|other}: %d", 1, u"one and one: 1"},
      {u"a {b", 1, u"a {b"},
      {u"{}%d{", 1, u"1{"},
  };
  for (const auto& row : cases) {
    // The row's index comes from its address, which works only because the loop binds by
    // reference.
    EXPECT_EQ(Must(FormatCount(row.Format, row.Count)), row.Expected) << "row " << &row - cases;
  }
}

}  // namespace
}  // namespace tavrel
