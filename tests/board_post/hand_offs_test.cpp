#include "base/protocol.h"
#include "entry.h"
#include "post/post_manager.h"
#include "protocols/boot_handoff.h"
#include "tests/support/boot_test.h"
#include "uefi/acpi.h"

namespace tavrel {
namespace {

using HandOffs = BootTest;
using testing::HasSubstr;

constexpr char RootPointer[] = "board: hand-off: 36 bytes of RSD PTR \n";

TEST_F(HandOffs, ComeInOrderAroundEachAttempt) {
  AddOption(1);
  AddOption(2);
  RunPost();
  const std::string attempt = RootPointer + std::string{
                                                "board: hand-off: 64 bytes of $FWIDEN$\n"
                                                "board: hand-off: before the boot\n"
                                                "board: hand-off: the image has returned\n"};
  EXPECT_THAT(sim::BoardLog(), HasSubstr(attempt));
  EXPECT_NE(sim::BoardLog().find(attempt), sim::BoardLog().rfind(attempt));
}

TEST_F(HandOffs, TheRootPointerMayBeAnOldOneAndTheBoardCanDeclineIt) {
  AddOption(1);
  Must(gBS->InstallConfigurationTable(&uefi::Acpi1TableGuid, GetSystemConfigurationTable(uefi::Acpi2TableGuid)));
  Must(gBS->InstallConfigurationTable(&uefi::Acpi2TableGuid, nullptr));
  Boot([&] {
    RunPost();
    EXPECT_THAT(sim::BoardLog(), HasSubstr(RootPointer));
  });
  sim::PutVariable(ExitFlagName, Bytes{0});
  RunPost();
  EXPECT_THAT(sim::BoardLog(), testing::AllOf(HasSubstr("64 bytes"), testing::Not(HasSubstr(RootPointer))));
}

TEST_F(HandOffs, WithoutAnyOfTheBoardsDriversTheMachineStillBoots) {
  AddOption(1);
  SetProgram(1, sim::MakeOperatingSystem());
  for (const bool quiet : {false, true}) {
    Boot([&] {
      SetQuietBoot(quiet);
      Must(ModuleEntryPoint(sim::LoadDriverImage(), gST));
      EXPECT_EQ(sim::Run(gPostManager.RunPostToBootFlow), sim::State::Booted);
    });
  }
}

}  // namespace
}  // namespace tavrel
