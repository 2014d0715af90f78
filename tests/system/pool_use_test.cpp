// The most memory that setup holds at once on the large screen, through its heaviest pages.
#include "sim/display.h"
#include "sim/pool.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

// What a board with 1 GiB can spare for its setup, at most.
constexpr size_t MostPoolBytes = size_t{128} << 20;

class PoolUse : public SetupTest {};

TEST_F(PoolUse, StaysWithinWhatABoardCanSpareOnTheLargeScreen) {
  setup_.Scenario = "screen = 1920x1080";
  OpenSetup();
  ASSERT_EQ(sim::Screen().Extent.Width, 1920);
  for (const StringView tab : {u"Tuning", u"Advanced", u"Tools", u"Monitor", u"Security", u"Boot", u"Exit", u"Main"})
    GoTo(tab);
  const auto visit = [](StringView tab, StringView row) {
    GoTo(tab);
    Open(row);
    Press(ScanCode::Escape);
  };
  visit(u"Monitor", u"Fanquil");
  visit(u"Tools", u"Boarvix");
  visit(u"Tools", u"Guardel");
  Press(ScanCode::F1);
  Press(sim::Enter);

  RecordProperty("peak_pool_bytes", std::to_string(sim::PeakPoolBytes()));
  EXPECT_LE(sim::PeakPoolBytes(), MostPoolBytes);
}

}  // namespace
}  // namespace tavrel
