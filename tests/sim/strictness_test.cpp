/*
 * Checks that the simulated firmware is strict: misuse of services, leftovers, lost memory and
 * forbidden variable writes have to surface as test failures or error statuses. Where the
 * simulator reports through the test framework, EXPECT_NONFATAL_FAILURE catches the report and
 * compares its text, so the test fails if the report does not come.
 */
#include <gtest/gtest-spi.h>

#include "base/event.h"
#include "base/protocol.h"
#include "tests/support/services_test.h"
#include "uefi/simple_text_input_ex.h"

namespace tavrel {
namespace {

using Strictness = ServicesTest;

constexpr VariableName Sample{u"Sample", "0E1F6E0C-5B0A-4C57-9D3E-6A1B2C3D4E5F"_guid};

TEST_F(Strictness, ReportsMisuseOfServices) {
  void* block = Must(AllocatePool(8));
  FreePool(block);
  EXPECT_NONFATAL_FAILURE(FreePool(block), "freed twice");

  // The temporary that owns the event is destroyed at the end of this statement, so `closed` is
  // the handle of an event that is already closed.
  const EventHandle closed = Must(CreateTimerEvent(uefi::TimerType::Relative, 1s)).Get();
  EXPECT_NONFATAL_FAILURE(gBS->CloseEvent(closed), "after it was closed");

  auto* keyboard = Must(RequireProtocol<uefi::SimpleTextInputEx>(gST->ConsoleInHandle));
  const uefi::KeyData key{.Key = {.Char = u'p'}};
  void* registration = nullptr;
  Must(keyboard->RegisterKeyNotify(keyboard, &key, [](uefi::KeyData*) { return Status::Success; }, &registration));
  Must(keyboard->UnregisterKeyNotify(keyboard, registration));
  EXPECT_NONFATAL_FAILURE(keyboard->UnregisterKeyNotify(keyboard, registration), "unregistered twice");

  // Stays in force to the end of the test, so the checks that need a low level come before it.
  // Callback lies below Notify, which makes the RaiseTpl call a lowering.
  const TplScope raised{Tpl::Notify};
  EXPECT_NONFATAL_FAILURE(std::ignore = GetVariable<int>(Sample), "GetVariable is not allowed");
  EXPECT_NONFATAL_FAILURE(gBS->RaiseTpl(Tpl::Callback), "RaiseTpl lowered");
}

TEST_F(Strictness, ReportsWhatIsLeftOver) {
  // Both outlive the LeakCheck inside `checked`, so what the action makes is still held when that
  // check ends.
  Owned<int> block;
  Event event;
  const auto checked = [](const sim::Action& action) {
    const sim::LeakCheck check;
    action();
  };
  EXPECT_NONFATAL_FAILURE(checked([&] { block = Must(Make<int>()); }), "Pool blocks left over: 1");
  // The macro accepts exactly one failure, so this check must report the event alone, although the
  // block from the first one is still held.
  EXPECT_NONFATAL_FAILURE(checked([&] { event = Must(CreateTimerEvent(uefi::TimerType::Relative, 1s)); }),
                          "event is left over");
}

TEST_F(Strictness, ALostBlockFailsABootThatMayKeepOthers) {
  // Being static, it keeps the last block reachable after the boot, which counts as resident
  // state. Another assignment drops the only pointer to the block before, and that one is then
  // lost.
  [[maybe_unused]] static void* volatile resident = nullptr;
  AllowResidentState();
  const auto allocate = [] { resident = Must(AllocatePool(8)); };
  Boot(allocate);
  // Several, as a stale copy of the last addresses may linger on the stack.
  const auto lose = [&] {
    for (int i = 0; i < 8; ++i) allocate();
  };
  EXPECT_NONFATAL_FAILURE(Boot(lose), "Memory was lost");
}

TEST_F(Strictness, FailsEachAllocationInTurn) {
  std::vector<int> made;
  // The first run fails the first allocation and gives 0 + 2, the second run fails the other and
  // gives 1 + 0. In the third nothing fails, which gives 3 and ends the loop.
  ForEachFailingAllocation([&] { made.push_back((Make<int>() ? 1 : 0) + (Make<int>() ? 2 : 0)); });
  EXPECT_THAT(made, testing::ElementsAre(2, 1, 3));
}

TEST_F(Strictness, RefusesTheVariableWritesThatFirmwareRefuses) {
  using namespace uefi::VariableAttribute;
  sim::PutVariable(Sample, Bytes{1});
  // The two Timeout rows differ in size alone: 4 bytes are refused, 2 are accepted. Boot000a is
  // refused for its lowercase digit, as option names take uppercase hexadecimal.
  const struct {
    VariableName Name;
    uint32_t Attributes;
    size_t Size;
    Status Expected;
  } cases[] = {
      {Sample, UntilReset, 1, Status::InvalidParameter},
      {Sample, Persistent, 34 * 1024, Status::InvalidParameter},
      {GlobalVariable(u"PlatformLangCodes"), UntilReset, 3, Status::WriteProtected},
      {GlobalVariable(u"Unknown"), Persistent, 1, Status::InvalidParameter},
      {GlobalVariable(u"Boot000a"), Persistent, 8, Status::InvalidParameter},
      {GlobalVariable(u"Timeout"), Persistent, 4, Status::InvalidParameter},
      {GlobalVariable(u"Timeout"), Persistent, 2, Status::Success},
  };
  // The loop variable is a reference into the array, so `&it - cases` is the index of the row and
  // names it in a failure.
  for (const auto& it : cases)
    EXPECT_EQ(SetVariable(it.Name, it.Attributes, Bytes(it.Size)), it.Expected) << &it - cases;
  // Neither the refused writes nor the direct PutVariable above may be listed.
  EXPECT_THAT(sim::WrittenVariables(), testing::ElementsAre(u"Timeout"));
}

}  // namespace
}  // namespace tavrel
