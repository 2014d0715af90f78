/*
 * Checks the simulated machine itself: both a boot and a plain run must find no package lists at
 * the start, and a screen without a reference must fail yet leave its picture on disk.
 */
#include "tests/support/machine_test.h"

#include "base/protocol.h"

namespace tavrel {
namespace {

using Machine = MachineTest;

TEST_F(Machine, StartsTheBoardAndTheDriverAfreshInEveryBoot) {
  const auto start = [&] {
    EXPECT_TRUE(sim::PackageLists().empty());
    Must(StartDriver());
    EXPECT_THAT(sim::BoardLog(), testing::Not(testing::HasSubstr("failed")));
    EXPECT_FALSE(sim::PackageLists().empty());
  };
  // The same steps run inside Boot and then directly, so package lists left by the first run would
  // fail the opening check of the second.
  Boot(start);
  start();
}

TEST_F(Machine, AScreenWithoutAReferencePictureFailsAndIsSaved) {
  if (std::getenv("TAVREL_UPDATE_SCREENS") != nullptr) GTEST_SKIP();
  auto* output = LocateProtocol<uefi::GraphicsOutput>();
  Pixel teal = 0x00'B0'A0;
  Must(output->Blt(output, &teal, uefi::BltOperation::VideoFill, 0, 0, 10, 20, 2, 2, 0));
  EXPECT_FALSE(LooksLike("sim/missing"));
  const sim::Picture saved = sim::LoadPng(SOURCE_DIR "/build/screens/sim/missing.png").value();
  // The fill covers x 10 to 11 and y 20 to 21, so (11, 21) is its last pixel and (12, 21) lies
  // just outside.
  EXPECT_EQ(saved.At(11, 21), teal);
  EXPECT_EQ(saved.At(12, 21), 0u);
}

}  // namespace
}  // namespace tavrel
