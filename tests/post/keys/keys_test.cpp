#include "base/event.h"
#include "base/protocol.h"
#include "core/post_state.h"
#include "post/keys/boot_hot_keys.h"
#include "post/road/boot_flow.h"
#include "protocols/post_hot_key.h"
#include "protocols/post_signals.h"
#include "tests/support/boot_test.h"

namespace tavrel {
namespace {

using sim::Key;
using uefi::ScanCode;

constexpr uint8_t WithControl = 0x02;

using PostKeys = BootTest;

TEST_F(PostKeys, AskForSetupOrForAFlow) {
  AddOption(1);
  AddOption(2);
  AddHotKey(0, 1, u'a', WithControl);
  AddHotKey(1, 2, u'b');
  AddOption(2, Hidden);
  Must(StartDriver());
  EXPECT_EQ(Must(GetVariable<uint32_t>(GlobalVariable(u"BootOptionSupport"))) & uefi::KeyOptionsSupported, 1u);
  const auto* keys = LocateProtocol<PostHotKeyProtocol>();

  const struct {
    const char* What;
    std::vector<Key> Burst;
    bool Setup;
    BootFlow Flow;
  } cases[] = {
      {"Delete", {ScanCode::Delete}, true},
      {"F2", {ScanCode::F2}, true},
      {"Ctrl+Delete", {Key{ScanCode::Delete}.WithControl()}, true},
      {"Ctrl+F2", {Key{ScanCode::F2}.WithControl()}, false},
      {"F11", {ScanCode::F11}, false, BootFlow::BootMenu},
      {"only the first of a burst", {ScanCode::Delete, ScanCode::F11}, true},
      {"a hot key", {Key{u'a'}.WithControl()}, false, BootFlow::HotKeyOption},
      {"a hot key without its modifier", {u'a'}, false},
      {"the hot key of an option that has changed", {u'b'}, false},
      {"Tab", {u'\t'}, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.What);
    gEnterSetup = false;
    ForgetKeyFlow();
    for (const Key key : row.Burst) sim::QueueKey(key);
    bool setup = false;
    BootFlow flow{};
    const bool any = row.Setup || row.Flow != BootFlow::Normal;
    EXPECT_EQ(keys->PollPostHotKeysNow(&setup, &flow), any ? Status::Success : Status::NotReady);
    EXPECT_EQ(setup, row.Setup);
    EXPECT_EQ(flow, row.Flow);
  }
}

TEST_F(PostKeys, ArePolledInTheBackgroundUntilThatIsStopped) {
  Must(StartDriver());
  sim::QueueKey(ScanCode::F11);
  sim::Advance(600ms);
  EXPECT_EQ(gBootFlow, BootFlow::BootMenu);
  EXPECT_TRUE(ConsoleShows(u"Entering Boot Menu..."));

  ForgetKeyFlow();
  Must(LocateProtocol<PostHotKeyProtocol>()->StopPostKeyPolling());
  sim::QueueKey(ScanCode::Delete);
  sim::Advance(2s);
  EXPECT_FALSE(gEnterSetup);
}

TEST_F(PostKeys, AHotKeyBootsItsOptionBeforeTheWaitOrDuringIt) {
  AddOption(3);
  AddOption(5, Inactive);
  // This status must not be mistaken for a flow's wish to stay in setup.
  SetProgram(5, MakeLoader(Status::Unsupported));
  AddHotKey(0, 3, u'a');
  AddHotKey(1, 5, u'b');
  SetTimeout(5);
  Boot([&] {
    sim::QueueKey(u'b');
    RunPost();
    EXPECT_EQ(started_, (Numbers{5, 3}));
  });
  PowerOn();
  Press(u'b');
  EXPECT_EQ(started_, (Numbers{5, 3}));
  EXPECT_EQ(gPostStatus, PostStatus::SetupRunning);
}

TEST(KeyOptions, MergeTheirKeysWhichMustAllBeThere) {
  const Bytes stored{0, 0x24, 0, 0x80, 1, 2, 3, 4, 7, 0, 0x0C, 0, 0, 0, 0, 0, 0x62, 0};
  const BootHotKeyEntry hotKey = Must(ParseKeyOption(stored));
  EXPECT_EQ(hotKey.ScanCode, 0x0C);
  EXPECT_EQ(hotKey.Character, 0x62);
  EXPECT_EQ(hotKey.ShiftState, 0x8000'0230);
  EXPECT_EQ(hotKey.BootOption, 7);
  EXPECT_FALSE(ParseKeyOption(ByteSpan{stored}.first(stored.size() - 1)));
}

}  // namespace
}  // namespace tavrel
