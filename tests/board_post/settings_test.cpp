#include <regex>

#include "base/protocol.h"
#include "core/forms/browser_data.h"
#include "core/hooks/hooks.h"
#include "core/variables/driver_call.h"
#include "core/variables/values.h"
#include "protocols/board_settings.h"
#include "protocols/chipset_setup.h"
#include "protocols/drive_info.h"
#include "protocols/post_signals.h"
#include "tests/support/boot_test.h"
#include "tests/support/fake_forms_driver.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using BoardSettings = BootTest;
using Edit = std::function<void(SetupVariable&)>;
using testing::HasSubstr;

// What the clock generator has been set to: the channel, divisor, spread and range of each write.
std::string ClockWrites() {
  const std::regex write{R"(clock (\d) set: divisor (\d+), spread (\d+), range (\d+))"};
  std::string writes;
  for (std::sregex_iterator it{sim::BoardLog().begin(), sim::BoardLog().end(), write}, end; it != end; ++it) {
    writes += it->format("[$1 $2 $3 $4]");
  }
  return writes;
}

TEST_F(BoardSettings, ASaveSetsTheClocksThatHaveChanged) {
  using enum SpreadSpectrum;
  const struct {
    uint16_t Clock;
    const char* Writes;
    const char* Scenario = "";
    SpreadSpectrum Base = Auto;
    SpreadSpectrum Pcie = Auto;
    BaseClockRange Range = BaseClockRange::Auto;
  } cases[] = {{0, ""},
               {0, "[1 3072 11 0][2 3072 50 0]", "supervisor.recovery = yes"},
               {959, "[1 3072 0 0]"},
               {1057, "[1 2906 0 0]"},
               {1058, "[1 2904 0 1]"},
               {1400, "[1 2194 0 2]"},
               {2300, "[1 1336 0 3]"},
               {65535, "[1 72 0 3]"},
               {1400, "", "clocks.readable = no", High, Low},
               {1400, "[1 2194 23 1][2 3072 17 0]", "", Medium, Low, BaseClockRange::Mhz125}};
  for (const auto& row : cases) {
    Boot([&] {
      setup_.Scenario += row.Scenario;
      Must(StartDriver());
      EditSetup([&](SetupVariable& setup) {
        setup.BaseClock = row.Clock;
        setup.BaseClockSpread = row.Base;
        setup.PcieClockSpread = row.Pcie;
        setup.BaseClockRange = row.Range;
      });
      CallHook(ChangesSavedHook);
      EXPECT_EQ(ClockWrites(), row.Writes) << row.Clock;
      if (row.Clock == 1400) EXPECT_THAT(sim::BoardLog(), HasSubstr("clock 2: asked for 140018231 Hz"));
    });
  }
}

TEST_F(BoardSettings, AWakeSourceEndsDeepSleep) {
  Must(StartDriver());
  const auto sleepsAfterSave = [] {
    sim::PutVariable(ChipsetSetupName, BytesOf(ChipsetSetup{.DeepSleep = Toggle::Enabled, .ManagementEngineKind = 7}));
    CallHook(ChangesSavedHook);
    const auto chipset = Must(GetVariable<ChipsetSetup>(ChipsetSetupName));
    EXPECT_EQ(chipset.ManagementEngineKind, 7);
    return chipset.DeepSleep == Toggle::Enabled;
  };
  EXPECT_TRUE(sleepsAfterSave());
  sim::PutVariable(UsbSupportName, BytesOf(UsbSupport{.WakeOnMouse = Toggle::Enabled}));
  EXPECT_FALSE(sleepsAfterSave());
  Must(DeleteVariable(UsbSupportName));
  EditSetup([](SetupVariable& setup) { setup.WakeOnRing = Toggle::Enabled; });
  EXPECT_FALSE(sleepsAfterSave());
}

TEST_F(BoardSettings, LoadedDefaultsGetTheBoardsBlockAndTheStateOfSecureBoot) {
  using namespace vfr;
  FakeFormsDriver security{
      FormSet("0B5E7A64-2C91-4F3D-8E07-6A1D94C3B258"_guid,
              {VarStore(1, SecureVarPresentName.Vendor, "SecureVarPresent", 5), Form(1, Checkbox({.Id = 1}))})};
  security.Stores["SecureVarPresent"].resize(sizeof(SecureVarPresent));
  sim::PutVariable(GlobalVariable(u"KEK"), Bytes{1, 2});
  sim::PutVariable({u"dbx", "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid}, Bytes{1});
  setup_.Scenario += "defaults.block = 100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14";
  Must(StartDriver());
  Must(LoadSetupBrowserData());
  CallHook(DefaultsLoadedHook);

  Bytes working(14);
  Must(GetControlValue(FixedVariable::Setup, 117, working));
  EXPECT_EQ(working, (Bytes{0, 3, 5, 10, 11, 12, 1, 13, 2, 9, 4, 6, 14, 0}));
  const Bytes keys{1, 0, 0, 1, 0};
  EXPECT_EQ(sim::VariableValue(SecureVarPresentName), keys);
  EXPECT_TRUE(std::ranges::any_of(gVariableCache, [&](const Buffer& entry) { return SameBytes(entry, keys); }));
  EXPECT_FALSE(gDriverCall);
}

TEST_F(BoardSettings, SomeChangesEndInThePlatformsOwnReset) {
  const Edit none = [](SetupVariable&) {};
  const Edit trusted = [](SetupVariable& setup) { setup.TrustedExecution = Toggle::Enabled; };
  const Edit untrusted = [](SetupVariable& setup) { setup.TrustedExecution = Toggle::Disabled; };
  const Edit extreme = [](SetupVariable& setup) { setup.TuningPreset = 12; };
  const Edit stock = [](SetupVariable& setup) { setup.TuningPreset = 0; };
  const Edit cores = [](SetupVariable& setup) { ++setup.ActiveCores; };
  const std::tuple<Edit, Edit, bool> cases[] = {{none, none, false},         {none, cores, true},
                                                {untrusted, trusted, false}, {trusted, untrusted, true},
                                                {stock, extreme, false},     {extreme, stock, true}};
  for (const auto& [atEntry, atExit, resets] : cases) {
    Boot([&] {
      Must(StartDriver());
      EditSetup(atEntry);
      CallHook(BeforeFirstUiHook);
      EditSetup(atExit);
      sim::Run([] { CallHook(BeforeSetupResetHook); });
      EXPECT_EQ(sim::RequestedReset() == uefi::ResetType::PlatformSpecific, resets);
    });
  }
}

using BoardSettingsInSetup = SetupTest;

TEST_F(BoardSettingsInSetup, AUserClearsTheCaseWarningAndSaves) {
  Boot([&] {
    setup_.Scenario += "\ncase.open = yes";
    PowerOn();
  });
  Boot([&] {
    setup_.Scenario += "\nsupervisor.recovery = yes";
    PowerOn();
    Press(ScanCode::F2);
    GoTo(u"Monitor");
    Open(u"Clear Case Open Status");
    GoTo(u"Advanced", {u"CPU Configuration"});
    Choose(u"Multithreading", u"Disabled");
    SaveAndReset();
    EXPECT_EQ(ClockWrites(), "[1 3072 11 0][2 3072 50 0]");
    EXPECT_EQ(sim::RequestedReset(), uefi::ResetType::PlatformSpecific);
  });
  PowerOn();
  EXPECT_THAT(sim::BoardLog(), testing::Not(HasSubstr("Case open")));
}

TEST_F(BoardSettings, TheDrivesAreListedOnce) {
  static DriveRecord* drives[1];
  static DriveInfoProtocol info{.GetDriveList = [](uint32_t* count, DriveRecord*** list) {
    ++*count;
    *list = drives;
    return Status::Success;
  }};
  Must(InstallOnNewHandle(info));
  CallHook(SetupDataLoadedHook);
  CallHook(SetupDataLoadedHook);
  EXPECT_EQ(info.Count, 1u);
  EXPECT_EQ(Must(LocateHandles(DriveInfoStartedMarker)).size(), 1u);
}

}  // namespace
}  // namespace tavrel
