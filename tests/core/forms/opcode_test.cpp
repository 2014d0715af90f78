#include "core/forms/opcode.h"

#include <gmock/gmock.h>

#include "tests/support/ifr_builder.h"

namespace tavrel {
namespace {

using namespace vfr;
using testing::ElementsAre;

std::vector<ifr::Op> Codes(OpcodeRange range) {
  std::vector<ifr::Op> codes;
  for (const Opcode opcode : range) codes.push_back(opcode.Code());
  return codes;
}

TEST(Opcode, RunsThatDoNotAddUpAreRefused) {
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"empty", {}},
      {"half a header", {0x46, 0x02, 0x46}},
      {"zero length", {0x46, 0x00}},
      {"longer than the run", {0x42, 0x04, 0x01}},
      {"scope left open", {0x0A, 0x82, 0x46, 0x02}},
      {"end without a scope", {0x29, 0x02, 0x0A, 0x82}},
      {"end that opens a scope", {0x0A, 0x82, 0x29, 0x82, 0x29, 0x02, 0x29, 0x02}},
  };
  for (const auto& [name, bytes] : cases) EXPECT_EQ(ValidateOpcodes(bytes).Error(), Status::InvalidParameter) << name;
}

TEST(Opcode, WalksKeepToTheirScope) {
  using enum ifr::Op;
  const Ifr run{vfr::SuppressIf({vfr::True(), vfr::OneOf({}, Option(1, 0))}), vfr::Text(1)};
  const Opcode condition = run.First();

  EXPECT_THAT(Codes(condition.Scope()), ElementsAre(True, OneOf, OneOfOption, End));
  EXPECT_THAT(Codes(condition.Children()), ElementsAre(True, OneOf));
  EXPECT_THAT(Codes(condition.ScopeEnd().Onward()), ElementsAre(End, Text));
  EXPECT_THAT(Codes(condition.Next().Scope()), ElementsAre());
  EXPECT_FALSE(condition.FindInScope(Text));
  EXPECT_FALSE(condition.AfterScope().Next().Next());
}

TEST(Opcode, MissingFieldsReadAsZero) {
  const Ifr run{Ref(0x1234).CutTo(sizeof(ifr::Question)), Text(0xFFFF, 0xFFFF)};
  EXPECT_EQ(+run.First().As<ifr::Ref>().FormId, 0);
  EXPECT_TRUE(run.First().Tail<ifr::Ref>().empty());
}

}  // namespace
}  // namespace tavrel
