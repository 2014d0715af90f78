/*
 * Checks the wrappers around boot and runtime services: events and timers, priority levels,
 * protocols and variables. The simulation supplies the clock, the variable store and the counters
 * that make failures happen on demand. Time moves only when a test advances it, so the numbers of
 * ticks are exact.
 */
#include "tests/support/services_test.h"

#include "base/event.h"
#include "base/protocol.h"

namespace tavrel {
namespace {

using uefi::TimerType;
using uefi::VariableAttribute::Persistent;

using Events = ServicesTest;
using Protocols = ServicesTest;
using Variables = ServicesTest;

struct SampleProtocol {
  static constexpr Guid Id = "0E1F6E0C-5B0A-4C57-9D3E-6A1B2C3D4E5F"_guid;
  int Value;
};

constexpr VariableName Sample{u"Sample", SampleProtocol::Id};

void Count(EventHandle, void* counter) { ++*static_cast<int*>(counter); }

TEST_F(Events, ATimerRunsUntilItsOwnerLetsGo) {
  int ticks = 0;
  Event timer = Must(CreateTimerEvent(TimerType::Periodic, 100ms, Count, &ticks));
  sim::Advance(350ms);
  EXPECT_EQ(ticks, 3);

  // Assigning over the periodic timer must close it. Were it still running, the second that passes
  // below would add ten ticks to the three.
  timer = Must(CreateTimerEvent(TimerType::Relative, 1s));
  EXPECT_FALSE(timer.Check());
  sim::Advance(1s);
  EXPECT_TRUE(timer.Check());
  // A successful check consumes the signal, so the next one fails until the timer fires again.
  EXPECT_FALSE(timer.Check());
  EXPECT_EQ(ticks, 3);
}

TEST_F(Events, ATplScopeHoldsNotificationsBackOrLetsThemIn) {
  int calls = 0;
  const Event member = Must(Event::InGroup(SampleProtocol::Id, Count, &calls));
  // Raising the level first keeps the notification pending when the group is signalled. Lowering
  // it in the inner scope lets it run, and leaving that scope must bring back the raised level,
  // not the one from before the test.
  const TplScope raised{Tpl::Callback};
  Must(SignalEventGroup(SampleProtocol::Id));
  EXPECT_EQ(calls, 0);
  {
    const TplScope lowered{Tpl::Application};
    EXPECT_EQ(calls, 1);
  }
  EXPECT_EQ(sim::CurrentTpl(), Tpl::Callback);
}

TEST_F(Protocols, AreFoundWhileInstalled) {
  const SampleProtocol first{1}, second{2};
  Handle handle = nullptr;
  Must(InstallProtocol(handle, first));
  Must(InstallOnNewHandle(second));
  // A handle takes a protocol only once, even when the interface is a different one.
  EXPECT_EQ(InstallProtocol(handle, second), Status::InvalidParameter);
  EXPECT_EQ(HandleProtocol<SampleProtocol>(handle), &first);
  EXPECT_THAT(Must(LocateHandles(SampleProtocol::Id)).size(), 2);
  EXPECT_EQ(RequireProtocol<SampleProtocol>(gST->ConsoleInHandle).Error(), Status::Unsupported);

  Must(UninstallProtocol(handle, first));
  EXPECT_EQ(HandleProtocol<SampleProtocol>(handle), nullptr);
  EXPECT_EQ(LocateProtocol<SampleProtocol>(), &second);
}

TEST_F(Protocols, ABroadcastNotifiesAndLeavesNothingInstalled) {
  int calls = 0;
  const Event listener = Must(Event::OnProtocol(SampleProtocol::Id, Count, &calls));
  SignalProtocolEvent(SampleProtocol::Id);
  // The listener must have been called although no handle keeps the protocol afterwards.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(LocateHandles(SampleProtocol::Id).Error(), Status::NotFound);
}

TEST_F(Variables, AreReadWhateverTheirSize) {
  sim::PutVariable(Sample, Bytes{0x34, 0x12});
  // Two stored bytes fill the low half of the larger type and the rest is zero. A type smaller
  // than the variable is refused, not given a cut value.
  EXPECT_EQ(Must(GetVariable<uint32_t>(Sample)), 0x1234u);
  EXPECT_EQ(GetVariable<uint8_t>(Sample).Error(), Status::BufferTooSmall);
  // The body runs again and again with a different allocation failing. HasStruck tells whether the
  // failure has been met in this run, and so which result is right.
  ForEachFailingAllocation([] {
    EXPECT_EQ(GetVariableAlloc(Sample).Error(),
              sim::gAllocations.HasStruck() ? Status::OutOfResources : Status::Success);
  });
}

TEST_F(Variables, FlashIsWrittenOnlyForAChange) {
  Must(SetVariable(Sample, Persistent, Bytes{1}));
  Must(SetVariable(Sample, Persistent, Bytes{1}));
  // The second write has the same attributes and data, so it must not reach the flash.
  EXPECT_EQ(sim::gVariableWrites.Count(), 1u);

  sim::gVariableWrites.FailNth(1);
  // A failed write is reported and leaves the old value in place.
  EXPECT_EQ(SetVariable(Sample, Persistent, Bytes{2}), Status::DeviceError);
  EXPECT_EQ(sim::VariableValue(Sample), Bytes{1});

  Must(SetVariable(Sample, Persistent, {}));
  EXPECT_EQ(sim::FindVariable(Sample), nullptr);
  // Deleting a variable that is already gone counts as success.
  EXPECT_EQ(DeleteVariable(Sample), Status::Success);
}

}  // namespace
}  // namespace tavrel
