/*
 * Checks the parser and serializer of boot option variables, and the recognition of such variables
 * by name. The byte arrays follow the UEFI load option layout: attributes, path length,
 * description, device path, optional data.
 */
#include "base/load_option.h"

#include "base/option_variables.h"
#include "tests/support/support.h"

namespace tavrel {
namespace {

using LoadOptions = PoolTest;

TEST_F(LoadOptions, KeepEveryField) {
  // The path length of 12 covers a node and two end nodes. The parsed path stops after the first
  // end node, at 8 bytes, yet serializing must give back all 12.
  const Bytes stored{9, 0, 0, 0, 12, 0, 'A', 0, 0, 0, 1, 7, 4, 0, 0x7F, 0xFF, 4, 0, 0x7F, 0xFF, 4, 0, 0xAB};
  const LoadOption option = Must(ParseLoadOption(stored));
  EXPECT_TRUE(option.IsActive() && option.IsHidden());
  EXPECT_EQ(option.Description, u"A");
  EXPECT_EQ(option.Path.Bytes().size(), 8u);
  EXPECT_EQ(ToBytes(option.OptionalData), Bytes{0xAB});
  EXPECT_EQ(ToBytes(Must(SerializeLoadOption(option))), stored);
}

TEST_F(LoadOptions, RefuseMalformedBytes) {
  // Each row breaks one rule. A node of length 0 would keep a walk along the path on the same spot
  // for ever. In the last row an end node does exist, but outside the 4 bytes that the path
  // claims.
  const std::pair<const char*, Bytes> cases[] = {
      {"short header", {1, 0, 0, 0, 4}},
      {"unterminated description", {1, 0, 0, 0, 4, 0, 'A', 0, 'B'}},
      {"path longer than the variable", {1, 0, 0, 0, 8, 0, 0, 0, 0x7F, 0xFF, 4, 0}},
      {"no path", {1, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0xFF, 4, 0}},
      {"node of no length", {1, 0, 0, 0, 8, 0, 0, 0, 4, 4, 0, 0, 0x7F, 0xFF, 4, 0}},
      {"end node beyond the path", {1, 0, 0, 0, 4, 0, 0, 0, 1, 7, 4, 0, 0x7F, 0xFF, 4, 0}},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(ParseLoadOption(bytes)) << what;
}

TEST(OptionVariables, AreKnownByTheirNameInAnyCase) {
  const auto variable = OptionVariable::FromName(u"dRIVER00aF");
  ASSERT_TRUE(variable);
  EXPECT_EQ(variable->Kind(), OptionKind::Driver);
  EXPECT_EQ(variable->Number(), 0xAF);
  EXPECT_TRUE(variable->Identity().Name == StringView{u"dRIVER00aF"});
  // A name needs a known prefix and exactly four hex digits, with nothing after them.
  for (const StringView name : {u"", u"Boot", u"Boot001", u"Boot0001X", u"Boot00001", u"BootNext", u"0001"}) {
    EXPECT_FALSE(OptionVariable::FromName(name));
  }
}

}  // namespace
}  // namespace tavrel
