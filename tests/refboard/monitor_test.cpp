#include "base/protocol.h"
#include "tests/support/machine_test.h"
#include "uefi/edid.h"

namespace tavrel {
namespace {

using Monitor = MachineTest;

// Programs look for it on the display's own handle, where a graphics driver publishes it.
TEST_F(Monitor, PublishesItsEdidOnTheDisplaysHandle) {
  setup_.Scenario = "screen = 1366x768";
  Must(StartDriver());
  const auto* discovered = HandleProtocol<uefi::EdidDiscovered>(gST->ConsoleOutHandle);
  const auto* active = HandleProtocol<uefi::EdidActive>(gST->ConsoleOutHandle);
  ASSERT_NE(discovered, nullptr);
  ASSERT_NE(active, nullptr);
  ASSERT_EQ(active->SizeOfEdid, 128U);
  const std::span<const uint8_t> edid{active->Edid, active->SizeOfEdid};
  EXPECT_TRUE(std::ranges::equal(edid, std::span{discovered->Edid, discovered->SizeOfEdid}));
  EXPECT_EQ(edid[56] | (edid[58] >> 4) << 8, 1366);
  EXPECT_EQ(edid[59] | (edid[61] >> 4) << 8, 768);
}

}  // namespace
}  // namespace tavrel
