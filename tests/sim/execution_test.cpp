#include <gtest/gtest-spi.h>

#include "base/event.h"
#include "tests/support/services_test.h"

namespace tavrel {
namespace {

using Execution = ServicesTest;
using sim::State;

constexpr Guid Vendor = "0E1F6E0C-5B0A-4C57-9D3E-6A1B2C3D4E5F"_guid;

char16_t WaitForKey() {
  uefi::InputKey key;
  gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, nullptr);
  gST->ConIn->ReadKeyStroke(gST->ConIn, &key);
  return key.Char;
}

char16_t PollForKey() {
  uefi::InputKey key;
  while (IsError(gST->ConIn->ReadKeyStroke(gST->ConIn, &key))) continue;
  return key.Char;
}

void EchoLine(char16_t (*readKey)()) {
  for (char16_t key; (key = readKey()) != u'\r';) {
    gBS->Stall(200'000);
    gST->ConOut->OutputString(gST->ConOut, std::u16string{key}.c_str());
  }
}

TEST_F(Execution, ATestTakesTurnsWithFirmwareThatWaitsOrPolls) {
  for (const auto readKey : {WaitForKey, PollForKey}) {
    gST->ConOut->ClearScreen(gST->ConOut);
    sim::Start([readKey] { EchoLine(readKey); });
    EXPECT_EQ(sim::Settle(), State::Idle);

    sim::QueueText(u"ab");
    EXPECT_EQ(sim::RunFor(300ms), State::Busy);
    EXPECT_EQ(sim::ConsoleRow(0), u"a");
    EXPECT_EQ(sim::Settle(), State::Idle);
    EXPECT_EQ(sim::ConsoleRow(0), u"ab");

    sim::QueueKey(sim::Enter);
    EXPECT_EQ(sim::Settle(), State::Returned);
  }
}

TEST_F(Execution, ScriptedKeysReachAFunctionThatIsCalledDirectly) {
  sim::PressWhenIdle({u'o', u'k'});
  sim::After(3s, [] { sim::QueueKey(sim::Enter); });
  EchoLine(WaitForKey);
  EXPECT_EQ(sim::ConsoleRow(0), u"ok");
  EXPECT_EQ(sim::Now(), 3s);
  EXPECT_THROW(WaitForKey(), std::runtime_error);
}

TEST_F(Execution, EndlessWaitsEnd) {
  Boot([] { EXPECT_EQ(sim::Run(WaitForKey), State::Idle); });
  Boot([] {
    sim::Start([] {
      for (;;) gBS->Stall(1'000'000);
    });
    EXPECT_EQ(sim::Settle(), State::Halted);
  });
}

TEST_F(Execution, OnlyNonVolatileStateSurvivesAReset) {
  static int global = 0;
  Boot([] {
    const State end = sim::Run([] {
      global = 1;
      sim::gFlash = {7};
      SetVariable({u"Lasting", Vendor}, uefi::VariableAttribute::Persistent, Bytes{1});
      SetVariable({u"Fleeting", Vendor}, uefi::VariableAttribute::UntilReset, Bytes{2});
      gRT->ResetSystem(uefi::ResetType::Warm, Status::Success, 0, nullptr);
    });
    EXPECT_EQ(end, State::Reset);
    EXPECT_EQ(sim::RequestedReset(), uefi::ResetType::Warm);
  });
  EXPECT_EQ(global, 0);
  EXPECT_EQ(sim::gFlash, Bytes{7});
  EXPECT_EQ(sim::VariableValue({u"Lasting", Vendor}), Bytes{1});
  EXPECT_EQ(sim::FindVariable({u"Fleeting", Vendor}), nullptr);
}

TEST_F(Execution, AFailureInABootFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(Boot([] { sim::Run([] { ADD_FAILURE() << "from within"; }); }), "from within");
  EXPECT_NONFATAL_FAILURE(Boot([] { Must(Status::Aborted); }), "ABORTED");
}

}  // namespace
}  // namespace tavrel
