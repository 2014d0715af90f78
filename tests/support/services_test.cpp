/*
 * Starts the simulated services for each test and watches for leaks until its end. Boots run in
 * child processes with a leak check of their own, and an archive brings their lasting state back.
 * The two failure loops repeat an action with the failure one step later each time, until a run
 * meets none.
 */
#include "tests/support/services_test.h"

#include "sim/violation.h"
#include "tests/support/child_process.h"

namespace tavrel {

ServicesTest::ServicesTest() {
  sim::SetViolationHandler([](const std::string& what) { ADD_FAILURE() << what; });
  sim::StartServices();
  leaks_.emplace();
}

// Must run in the destructor's body, before the leak check is destroyed as a member.
ServicesTest::~ServicesTest() { ExcuseLeftovers(*leaks_); }

void ServicesTest::ExcuseLeftovers(sim::LeakCheck& check) const {
  // Firmware that is stopped half-way rightly still holds things.
  if (residentState_ || sim::CurrentState() != sim::State::Returned || HasFailure()) check.Dismiss();
}

void ServicesTest::Boot(const sim::Action& story) {
  ASSERT_EQ(sim::CurrentState(), sim::State::Returned) << "Firmware already runs in the test's own process";
  const auto boot = [&] {
    sim::LeakCheck check;
    // Declared after the check, so it runs before the check ends, even when the story throws.
    const ScopeExit excuse{[&] { ExcuseLeftovers(check); }};
    story();
  };
  RunInChildProcess(boot, [this](sim::Archive& archive) { TransferFromBoot(archive); });
}

void ServicesTest::ForEachFailingAllocation(const sim::Action& attempt) {
  size_t n = 0;
  do {
    SCOPED_TRACE("with allocation " + std::to_string(++n) + " failing");
    sim::gAllocations.FailNth(n);
    attempt();
    // An attempt with three allocations runs four times; the fourth has none to fail and ends the
    // loop.
    sim::gAllocations.StopFailing();
  } while (sim::gAllocations.HasStruck() && !HasFailure());
}

void ServicesTest::ForEachPowerCut(const sim::Action& story, const sim::Action& check) {
  for (size_t n = 1; !HasFailure(); ++n) {
    SCOPED_TRACE("with the power failing at change " + std::to_string(n) + " to a medium");
    Boot([&] {
      sim::gFileChanges.FailNth(n);
      story();
      // Set in the child process; TransferFromBoot carries it back to the parent.
      powerFailed_ = sim::gFileChanges.HasStruck();
      sim::gFileChanges.StopFailing();
    });
    // The check may cut the power in stories of its own.
    const bool cut = powerFailed_;
    check();
    if (!cut) return;
  }
}

}  // namespace tavrel
