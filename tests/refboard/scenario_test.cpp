#include "refboard/scenario.h"

#include "refboard/log.h"
#include "tests/support/support.h"

namespace tavrel::refboard {
namespace {

TEST(ScenarioTest, TheLastLineOfAKeyHoldsAndCommentsDoNot) {
  UseScenario("fan = 1\n# fan = 2\r\n  fan=0x1F \r\n#fan = 3\nfans = 4\nname = a = b\nopen = yes");
  EXPECT_EQ(ScenarioNumber("fan", 9), 0x1F);
  EXPECT_EQ(ScenarioText("name"), "a = b");
  EXPECT_TRUE(ScenarioFlag("open"));
  EXPECT_EQ(ScenarioText("fa", "default"), "default");
}

TEST(ScenarioTest, ValuesThatMakeNoSenseAreLoggedAndLeaveTheDefault) {
  static std::string log;
  UseLogWriter([](AsciiView text) { log += text; });
  UseScenario("fan = 12 rpm\nopen = true\n");
  EXPECT_EQ(ScenarioNumber("fan", 9), 9);
  EXPECT_FALSE(ScenarioFlag("open"));
  EXPECT_EQ(log, "board: scenario: fan cannot be \"12 rpm\"\nboard: scenario: open cannot be \"true\"\n");
}

}  // namespace
}  // namespace tavrel::refboard
