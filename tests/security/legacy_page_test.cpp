#include "base/legacy_groups.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using LegacyPage = SetupTest;

TEST_F(LegacyPage, PlusAndMinusStayWithinTheGroup) {
  setup_.Scenario += "boot.legacy_bios = yes\n";
  sim::MakeAtaDrive(sim::AddDisk(sim::SataDisk(0)), "First", "A");
  sim::MakeAtaDrive(sim::AddDisk(sim::SataDisk(1)), "Second", "B");
  sim::AddDisk(sim::UsbStick());
  OpenSetup();
  GoTo(u"Boot", {u"Hard Drive"});
  Type(u"+");
  EXPECT_EQ(FocusedValue(), 1u);
  Press(ScanCode::Down);
  Type(u"-");
  EXPECT_EQ(FocusedValue(), 2u);
  Type(u"+");
  EXPECT_EQ(FocusedValue(), 1u);

  Press({ScanCode::Escape, ScanCode::Home});
  Type(u"-");
  EXPECT_EQ(SaveAndReset(), sim::State::Reset);
  EXPECT_EQ(sim::VariableValue(LegacyDevOrderVariable), (Bytes{5, 0, 0, 0, 4, 0, 17, 0, 2, 0, 0, 0, 6, 0, 2, 0, 1, 0}));
}

}  // namespace
}  // namespace tavrel
