#include "post/road/road.h"

#include <ranges>

#include "base/event.h"
#include "core/post_state.h"
#include "core/setup_data/tables.h"
#include "post/boot/boot_options.h"
#include "post/favorites/slot_record.h"
#include "post/road/boot_flow.h"
#include "protocols/post_signals.h"
#include "tests/support/boot_test.h"
#include "tests/support/screen_text.h"

namespace tavrel {
namespace {

using testing::HasSubstr;
using uefi::ScanCode;

constexpr VariableName BootNext = GlobalVariable(u"BootNext");
constexpr VariableName OsIndications = GlobalVariable(u"OsIndications");
constexpr VariableName Timeout = GlobalVariable(u"Timeout");

using Road = BootTest;

TEST_F(Road, BootsWhenTheTimeoutRunsOut) {
  AddOption(1);
  SetProgram(1, sim::MakeOperatingSystem());
  SetTimeout(4);
  PowerOn();
  EXPECT_EQ(gPostStatus, PostStatus::BootManagerReady);
  Press(u'x');
  EXPECT_EQ(sim::RunToEnd(), sim::State::Booted);
  EXPECT_GE(sim::Now(), 4s);
  EXPECT_LT(sim::Now(), 4200ms);
}

TEST_F(Road, CreatesAMissingTimeout) {
  AddOption(1);
  SetProgram(1, sim::MakeOperatingSystem());
  Must(StartDriver());
  Must(DeleteVariable(Timeout));
  EXPECT_EQ(sim::Run(RunPostToBootFlow), sim::State::Booted);
  EXPECT_GE(sim::Now(), 10s);
  EXPECT_EQ(sim::VariableValue(Timeout), (Bytes{10, 0}));
}

TEST_F(Road, WalksTheOrderUpToTheFirstInactiveOptionAndThenEntersSetup) {
  AddOption(1);
  AddOption(2);
  AddOption(3, Inactive);
  AddOption(4, Hidden);
  AddOption(5, Partition().ThenFile(u"\\missing.efi"));
  AddOption(6, sim::DevicePath{}.Then(uefi::BbsPathNode{.DeviceType = 2}));
  sim::PutVariable(GlobalVariable(u"Boot0007"), Bytes{1, 0, 0, 0, 0xFF, 0xFF, 'x'});
  SetOrder({7, 6, 5, 2, 1});
  int returns = 0;
  const auto listener = Must(Event::OnProtocol(
      BootAttemptReturnedNotifyGuid, [](EventHandle, void* count) { ++*static_cast<int*>(count); }, &returns));
  RunPost();
  EXPECT_EQ(started_, (Numbers{2, 1}));
  EXPECT_EQ(TimesReported(PostCode::ReadyToBoot), 3u);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(gPostStatus, PostStatus::SetupRunning);
}

TEST_F(Road, UsesBootNextOnceAndDropsOneOfAnotherSize) {
  AddOption(1);
  AddOption(2, Inactive);
  const auto expectBoots = [&](const Numbers& expected) {
    Boot([&] {
      RunPost();
      EXPECT_EQ(started_, expected);
    });
  };
  sim::PutVariable(BootNext, Bytes{2, 0});
  expectBoots({2, 1});
  expectBoots({1});
  // It names no option, and goes as one that names a missing option does.
  sim::PutVariable(BootNext, Bytes{2, 0, 0, 0});
  expectBoots({1});
  EXPECT_EQ(sim::FindVariable(BootNext), nullptr);
}

TEST_F(Road, ASecondBootWritesNothingToTheFlash) {
  AddOption(1, Hidden);
  AddOption(2, Hidden);
  AddOption(3, Inactive);
  AddOption(4);
  SetProgram(4, sim::MakeOperatingSystem());
  Boot([&] { RunPost(); });
  EXPECT_EQ(RunPost(), sim::State::Booted);
  EXPECT_THAT(sim::WrittenVariables(), testing::IsEmpty());
}

TEST_F(Road, TakesTheSystemsRequestForSetupOnce) {
  SetTimeout(0xFFFF);
  AddOption(1);
  sim::PutVariable(OsIndications, BytesOf(uint64_t{0b101}));
  Boot([&] {
    RunPost();
    EXPECT_EQ(Must(GetVariable<uint64_t>(GlobalVariable(u"OsIndicationsSupported"))), 1u);
    EXPECT_EQ(StoredBootFlow(), BootFlow::FirmwareUi);
    EXPECT_EQ(gPostStatus, PostStatus::SetupRunning);
  });
  EXPECT_EQ(Must(GetVariable<uint64_t>(OsIndications)), 0b100u);
  RunPost();
  EXPECT_EQ(StoredBootFlow(), BootFlow::Normal);
  EXPECT_EQ(gPostStatus, PostStatus::BootManagerReady);
}

TEST_F(Road, TheSetupOnlyFlowNeverBoots) {
  AddOption(1);
  SetFlow(BootFlow::SetupOnly);
  RunPost();
  Press({ScanCode::Delete, ScanCode::Escape, sim::Enter});
  EXPECT_EQ(started_, Numbers{});
}

TEST_F(Road, TheRetryFlowOverridesAnotherAndKeepsHearingKeys) {
  AddOption(1);
  SetTimeout(0xFFFF);
  SetFlow(BootFlow::FirmwareUi);
  sim::PutVariable({TpmBootFlowName, TpmBootFlowGuid}, BytesOf(BootFlow::Retry));
  PowerOn();
  for (const sim::Key key : {ScanCode::F11, ScanCode::Delete}) {
    const size_t before = started_.size();
    EXPECT_EQ(sim::RunUntil([&] { return started_.size() > before + 2; }), sim::State::Busy);
    Press(key);
  }
  EXPECT_EQ(TimesReported(PostCode::SetupKeyPressed), 1u);
}

TEST_F(Road, TheRetryFlowWithoutOptionsAsksOnceForEachKey) {
  SetFlow(BootFlow::Retry);
  PowerOn();
  Press({u'x', ScanCode::F11, u'x'});
  auto pieces = std::views::split(sim::BoardLog(), AsciiView{"text: No option to boot to."});
  EXPECT_EQ(std::ranges::distance(pieces) - 1, 4);
  Press(ScanCode::F2);
  EXPECT_EQ(TimesReported(PostCode::SetupKeyPressed), 1u);
}

TEST_F(Road, HandsTheFirstOptionOverAndReturns) {
  AddOption(1);
  AddOption(2);
  SetOrder({2});
  SetTimeout(0xFFFF);
  SetFlow(BootFlow::HandOver);
  Must(StartDriver());
  EXPECT_EQ(RunPostToBootFlow(), Status::NotFound);
  EXPECT_THAT(sim::BoardLog(), HasSubstr("asked to launch option 0002"));
  EXPECT_EQ(started_, Numbers{});
  EXPECT_EQ(gBootOptions.size(), 1u);
  EXPECT_EQ(StoredOrder(), Numbers{2});
  EXPECT_EQ(StoredBootFlow(), BootFlow::Normal);
  EXPECT_EQ(gPostFlowDepth, 0u);
}

TEST_F(Road, HandsBootNextOverInsteadOfTheOrder) {
  AddOption(1);
  AddOption(2);
  SetOrder({1, 2});
  SetFlow(BootFlow::HandOver);
  sim::PutVariable(BootNext, Bytes{2, 0});
  Must(StartDriver());
  EXPECT_EQ(RunPostToBootFlow(), Status::NotFound);
  EXPECT_THAT(sim::BoardLog(), HasSubstr("asked to launch option 0002"));
  EXPECT_THAT(sim::BoardLog(), testing::Not(HasSubstr("option 0001")));
  EXPECT_EQ(sim::FindVariable(BootNext), nullptr);
  EXPECT_EQ(StoredBootFlow(), BootFlow::Normal);
}

// Updaters and reboot-to-entry tools name the next start; the picker must not stand in their way.
TEST_F(Road, BootNextGoesBeforeTheBootPicker) {
  AddOption(1);
  AddOption(2);
  SetOrder({1, 2});
  Boot([&] {
    Must(StartDriver());
    EditSetup([](SetupVariable& setup) {
      setup.BootPicker = Toggle::Enabled;
      setup.BootPickerCountdown = Toggle::Disabled;
    });
    BootFavoriteSlotRecord favorite{.Kind = BootDeviceKind::UefiFile,
                                    .Device = Must(Buffer::CopyOf(Partition().ThenFile(u"\\0001.efi").AllBytes()))};
    SetFieldText(favorite.Name, u"Work");
    Must(WriteBootFavorite(0, favorite));
  });
  sim::PutVariable(BootNext, Bytes{2, 0});
  Boot([&] {
    RunPost();
    EXPECT_EQ(started_, (Numbers{2, 1, 2}));
    EXPECT_EQ(sim::FindVariable(BootNext), nullptr);
  });
  // Without BootNext the picker is back, and waits for a choice.
  RunPost();
  EXPECT_EQ(started_, Numbers{});
  EXPECT_TRUE(ScreenShows(u"Work"));
}

TEST_F(Road, WithoutOptionsAHandOverSeeksTheFallbackFiles) {
  SetFlow(BootFlow::HandOver);
  RunPost();
  // One file system and one firmware volume.
  EXPECT_EQ(TimesReported(PostCode::ReadyToBoot), 2u);
}

TEST_F(Road, AKeyCallsTheHandOverOff) {
  AddOption(1);
  SetFlow(BootFlow::HandOver);
  sim::QueueKey(ScanCode::F11);
  RunPost();
  EXPECT_THAT(sim::BoardLog(), HasSubstr("the boot came back: EFI_UNSUPPORTED"));
  EXPECT_EQ(started_, Numbers{1});
}

TEST_F(Road, ANestedCallBootsNothingAndReturns) {
  AddOption(1);
  AddOption(2);
  SetProgram(1, sim::MakeApplication([](Handle) {
               RunPostToBootFlow();
               EXPECT_EQ(gPostFlowDepth, 1u);
               return Status::Aborted;
             }));
  RunPost();
  EXPECT_EQ(started_, Numbers{});
  Press({ScanCode::Escape, sim::Enter});
  EXPECT_EQ(started_, Numbers{2});
}

}  // namespace
}  // namespace tavrel
