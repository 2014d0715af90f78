#include "base/event.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "core/post_state.h"
#include "post/boot/option_order.h"
#include "post/screen/console_in_signal.h"
#include "post/screen/post_screen.h"
#include "protocols/management_engine.h"
#include "protocols/post_signals.h"
#include "protocols/remote_boot_request.h"
#include "tests/support/boot_test.h"

namespace tavrel {
namespace {

using namespace uefi::ShiftState;
using testing::HasSubstr;

class Remote : public BootTest {
 protected:
  Remote() {
    AddOption(1);
    SetProgram(1, sim::MakeOperatingSystem());
  }

  static ScreenMode ConsoleMode() {
    ScreenMode mode{};
    Must(gConsoleControl->GetMode(gConsoleControl, &mode, nullptr, nullptr));
    return mode;
  }

  static const MeStateDataProtocol& Engine() { return *LocateProtocol<MeStateDataProtocol>(); }
};

TEST_F(Remote, RequestsReachTheRoad) {
  const struct {
    const char* Scenario;
    bool Setup;
    bool Action;
    uint16_t BootManager;
  } cases[] = {{"remote.request = none", false, false, 1},
               {"remote.request = setup", true, false, 1},
               {"remote.request = boot_manager", false, true, 0xFFFF},
               {"remote.request = boot_action", false, true, 1},
               {"supervisor.command = 22", false, true, 1}};
  for (const auto& row : cases) {
    Boot([&] {
      SCOPED_TRACE(row.Scenario);
      setup_.Scenario += row.Scenario;
      PowerOn();
      EXPECT_EQ(TimesReported(PostCode::UserInterfaceStarts) != 0, row.Setup);
      EXPECT_EQ(sim::BoardLog().contains("remote: boot action"), row.Action);
      EXPECT_EQ(Must(GetVariable<uint16_t>(BootManagerVariable)), row.BootManager);
      EXPECT_TRUE(LocateHandles(EnterSetupRequestMarker));
    });
  }
}

TEST_F(Remote, TheEnginesKeysAreOfferedOnlyWhereEverybodyAgrees) {
  const struct {
    const char* Scenario;
    bool Mebx;
    bool Cira;
  } cases[] = {{"", true, true},
               {"engine.setup_key = no", false, true},
               {"engine.assistance_key = no", true, false},
               {"remote.request = keyboard_lock", false, false},
               {"remote.request = boot_action", false, false}};
  SetTimeout(10);
  for (const auto& row : cases) {
    Boot([&] {
      SCOPED_TRACE(row.Scenario);
      setup_.Scenario += row.Scenario;
      PowerOn();
      EXPECT_EQ(ConsoleShows(u"<CTRL + P>"), row.Mebx);
      EXPECT_EQ(ConsoleShows(u"<CTRL + ALT + F1>"), row.Cira);
      Press({sim::Key{u'P'}.With(RightControl), sim::Key{uefi::ScanCode::F1}.With(LeftControl | RightAlt)});
      EXPECT_EQ(Engine().MebxRequested != 0, row.Mebx);
      EXPECT_EQ(Engine().AssistanceRequested != 0, row.Cira);
    });
  }
}

TEST_F(Remote, TheEnginesSetupHasTheTextConsoleUntilItIsDone) {
  SetQuietBoot();
  SetTimeout(10);
  const auto expectTextUntilBoot = [] {
    EXPECT_EQ(ConsoleMode(), ScreenMode::Text);
    EXPECT_EQ(sim::RunToEnd(), sim::State::Booted);
    EXPECT_THAT(sim::BoardLog(), HasSubstr("engine: runs its setup"));
    EXPECT_EQ(ConsoleMode(), ScreenMode::Graphics);
  };
  Boot([&] {
    PowerOn();
    Press({sim::Key{u'p'}.WithControl(), sim::Key{u'P'}.WithControl()});
    expectTextUntilBoot();
  });
  setup_.Scenario += "engine.setup_requested = yes";
  PowerOn();
  expectTextUntilBoot();
}

TEST_F(Remote, TheKeysEndWithTheFirstInteractiveScreen) {
  SetTimeout(10);
  PowerOn();
  Press(sim::Key{uefi::ScanCode::F1}.WithControl().WithAlt());
  BeforeInteractiveUi();
  Press({sim::Key{u'p'}.WithControl(), sim::Key{u'P'}.WithControl()});
  EXPECT_FALSE(Engine().MebxRequested);
  EXPECT_THAT(sim::BoardLog(), HasSubstr("cell 8300 = 00"));
}

TEST_F(Remote, ALateKeyboardIsAnnouncedOnce) {
  int signals = 0;
  const Event listener = Must(Event::InGroup(
      ConsoleInReadyEventGroup, [](EventHandle, void* count) { ++*static_cast<int*>(count); }, &signals));
  auto* keyboard = std::exchange(gST->ConIn, nullptr);
  SignalConsoleInReady();
  SignalConsoleInReady();
  Must(InstallOnNewHandle(*keyboard));
  EXPECT_EQ(signals, 0);
  gST->ConIn = keyboard;
  Must(InstallOnNewHandle(*keyboard));
  Must(InstallOnNewHandle(*keyboard));
  EXPECT_EQ(signals, 1);
}

}  // namespace
}  // namespace tavrel
