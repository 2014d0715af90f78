#include "base/protocol.h"
#include "core/post_state.h"
#include "post/notices/board_cells.h"
#include "protocols/boot_failure_info.h"
#include "protocols/post_logo.h"
#include "protocols/post_signals.h"
#include "tests/support/boot_test.h"
#include "uefi/ata.h"
#include "uefi/disk_info.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;
using uefi::ScanCode;

class Notices : public BootTest {
 protected:
  Notices() {
    SetQuietBoot();
    AddOption(1);
    SetProgram(1, sim::MakeOperatingSystem());
    Boot([this] { Must(StartDriver()); });
  }

  sim::State PowerOnWith(const std::string& scenario) {
    setup_.Scenario += scenario;
    return PowerOn();
  }

  static bool SetupWasEntered() { return TimesReported(PostCode::UserInterfaceStarts) != 0; }
};

TEST_F(Notices, ABoardInGoodOrderHasNone) {
  EXPECT_EQ(PowerOn(), sim::State::Booted);
  EXPECT_TRUE(gQuietBoot);
}

TEST_F(Notices, EachWarningWaitsForItsKeys) {
  const std::pair<const char*, StringView> cases[] = {{"cells.clock_lost = yes", u"CMOS Date/Time Not Set"},
                                                      {"cells.settings_lost = yes", u"UEFI Defaults have been loaded"},
                                                      {"cells.mac_damaged = yes", u"MAC addresses are invalid"},
                                                      {"case.open = yes", u"Case open detected"}};
  ScanCode setupKey = ScanCode::Delete;
  for (const auto& [scenario, text] : cases) {
    for (const ScanCode answer : {ScanCode::F1, std::exchange(setupKey, ScanCode::F2)}) {
      Boot([&] {
        SCOPED_TRACE(scenario);
        PowerOnWith(scenario);
        Press({u'x', ScanCode::F11, sim::Enter});
        sim::RunFor(15s);
        EXPECT_TRUE(ConsoleShows(text) && ConsoleShows(u"Press F1 to Continue"));
        EXPECT_EQ(Press(answer) == sim::State::Booted, answer == ScanCode::F1);
        EXPECT_EQ(SetupWasEntered(), answer != ScanCode::F1);
      });
    }
  }
}

TEST_F(Notices, TheClockHidesTheDefaultsAndBothAreClearedOnceAnswered) {
  PowerOnWith("cells.clock_lost = yes\ncells.settings_lost = yes");
  EXPECT_FALSE(ConsoleShows(u"Defaults") || ConsoleShows(u"F11"));
  EXPECT_EQ(ReadBoardCell(BoardCell::ClockNotSet), ClockNotSetMark);
  EXPECT_EQ(Press(ScanCode::F1), sim::State::Booted);
  EXPECT_EQ(ReadBoardCell(BoardCell::ClockNotSet) | ReadBoardCell(BoardCell::DefaultsLoaded), 0);
}

TEST_F(Notices, AnOpenedCaseIsRememberedAndCanBeMuted) {
  Boot([&] { PowerOnWith("case.open = yes"); });
  Boot([&] {
    EXPECT_EQ(PowerOn(), sim::State::Idle);
    EXPECT_TRUE(ConsoleShows(u"Case open detected"));
  });
  EditSetup([](SetupVariable& setup) { setup.CaseOpenWarning = Toggle::Disabled; });
  EXPECT_EQ(PowerOnWith("case.open = yes"), sim::State::Booted);
}

TEST_F(Notices, ADriveOfExactly32MiBMutesTheErrorMessages) {
  static uefi::AtaIdentifyData identity;
  static constexpr uefi::DiskInfo Drive{.Identify = [](uefi::DiskInfo*, void* data, uint32_t*) {
    *static_cast<uefi::AtaIdentifyData*>(data) = identity;
    return Status::Success;
  }};
  const std::pair<uefi::AtaIdentifyData, bool> cases[] = {
      {{.Sectors = 0x10000}, true},
      {{.Sectors = 0x10001}, false},
      {{.Configuration = 0x8000, .Sectors = 0x10000}, false},
      {{.Sectors = 0x10000, .MoreSupportedFeatures = 0x400, .Sectors48 = 1}, false},
      {{.MoreSupportedFeatures = 0x400, .Sectors48 = 0x2000, .SectorLayout = 0x5000, .WordsPerSector = 2048}, true},
      {{.MoreSupportedFeatures = 0x400, .Sectors48 = 0x10000, .SectorLayout = 0xFFFF, .WordsPerSector = 2048}, true}};
  Must(InstallOnNewHandle(Drive));
  for (const auto& [data, mutes] : cases) {
    Boot([&] {
      identity = data;
      EXPECT_EQ(PowerOnWith("cells.mac_damaged = yes") == sim::State::Booted, mutes);
    });
  }
}

TEST_F(Notices, FailedBootsCountDownOnlyOnATunedMachine) {
  setup_.Scenario += "supervisor.failed_boots = 3\n";
  Boot([&] { EXPECT_EQ(PowerOn(), sim::State::Booted); });
  EditSetup([](SetupVariable& setup) { setup.Timings.Turnaround.back() = 1; });
  Boot([&] {
    PowerOn();
    Press(ScanCode::F2);
    EXPECT_EQ(LocateProtocol<BootFailureInfoProtocol>()->SetupRequested, 1);
    EXPECT_TRUE(SetupWasEntered());
  });
  PowerOn();
  EXPECT_TRUE(ConsoleShows(u"reconfigure your system.\nOr UEFI will continue to boot after 10 seconds.\n"));
  Press(ScanCode::F1);
  sim::RunFor(3500ms - sim::Now());
  EXPECT_TRUE(ConsoleShows(u"\nOr UEFI will continue to boot after 7 seconds.\n"));
  sim::RunFor(9500ms - sim::Now());
  EXPECT_TRUE(ConsoleShows(u"\nOr UEFI will continue to boot after 1 second.\n"));
  EXPECT_EQ(sim::RunToEnd(), sim::State::Booted);
  EXPECT_TRUE(ConsoleShows(u"\nOr UEFI will continue to boot now.\n"));
  EXPECT_EQ(sim::Now() / 1s, 10);
}

TEST_F(Notices, AThirdDisplayCardHaltsUnlessTheBoardAllowsItOrHasNoPicture) {
  const std::pair<const char*, bool> cases[] = {
      {"slots.cards = graphics, network, empty, switch", false},
      {"slots.cards = graphics, compute, empty, switch", true},
      {"slots.cards = empty, graphics, graphics, graphics", true},
      {"slots.cards = switch, switch, switch\nslots.extra_power = yes", false}};
  for (const auto& [scenario, halts] : cases) {
    Boot([&] {
      EXPECT_EQ(PowerOnWith(scenario), halts ? sim::State::Halted : sim::State::Booted) << scenario;
      EXPECT_EQ(sim::Screen().At(660, 720) != 0, halts);
    });
  }
  setup_.DriverVolume = sim::BoardVolume();
  std::erase_if(*setup_.DriverVolume, [](const auto& file) { return file.Name == DisplayCardWarningFileGuid; });
  EXPECT_EQ(PowerOnWith("slots.cards = graphics, graphics, graphics"), sim::State::Booted);
}

}  // namespace
}  // namespace tavrel
